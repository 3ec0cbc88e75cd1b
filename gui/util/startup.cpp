#include "startup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/text_case.h"
#include "home_settings.h"
#include "path.h"
#include "report_tmp.h"
#include "text.h"

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Positions where word starts text at a word boundary.
bool WordStartFound(const std::string& text, std::string_view word) {
  // A hit inside a longer word is skipped and the search resumes one character on: "sun" is found
  // in "my sun4u" but not in "xsun".
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    if (at == 0 || !IsWordChar(text[at - 1])) return true;
  }
  return false;
}

// "hp" at a word boundary, then only non-word characters, then "ux".
bool HpUxFound(const std::string& text) {
  for (std::size_t at = text.find("hp"); at != std::string::npos; at = text.find("hp", at + 1)) {
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    std::size_t i = at + 2;
    while (i < text.size() && !IsWordChar(text[i])) ++i;
    // Matches "hp-ux" and also "hpux", where the loop skips nothing. With i at the end of the text
    // the comparison is merely unequal.
    if (text.compare(i, 2, "ux") == 0) return true;
  }
  return false;
}

LayoutInputs StartupInputsGet(Sys& sys, const std::string& baseArg) {
  LayoutInputs in;
  in.platform = sys.platform();
  in.darwin = sys.isDarwin();
  in.win9x = sys.isWin9x();
  in.cwd = sys.cwdGet();
  in.baseArg = baseArg;
  in.pid = sys.pidGet();
  in.uid = sys.uidGet();
  if (in.platform == Platform::Windows) {
    std::string base = baseArg;
    std::replace(base.begin(), base.end(), '/', '\\');
    in.probe64 = sys.commandOutput({base + "\\bin\\bitz"}).value_or("");
    auto pf = sys.envGet("PROGRAMFILES(X86)");
    if (!pf || pf->empty()) pf = sys.envGet("PROGRAMFILES");
    if (pf && !pf->empty()) in.programFiles = sys.shortPathGet(*pf);
  } else {
    in.probe64 = sys.machineNameGet();
    in.home = sys.homeGet();
    if (in.home.empty()) UtilFatalError("Can't find the home directory: HOME is not set");
  }
  in.tempDir = UtilPathTempGet(sys);
  return in;
}

}  // namespace

void UtilStartupWithoutSettings(Diag& d, Layout& l, Sys& sys, const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) {
    UtilFatalError("No install directory given: the program's first argument must be its install directory");
  }
  LayoutFill(l, StartupInputsGet(sys, args[0]));
  ReportTmpDirMake(l);
  d.LogFile = l.LogFile;
}

void UtilStartup(Diag& d, Layout& l, Sys& sys, const std::vector<std::string>& args) {
  UtilStartupWithoutSettings(d, l, sys, args);
  if (l.IsUNIX) {
    l.IniMsg = HomeSettingsPrepare(l.SysBinDir + "/brask.ini", l.SysIniFile);
  }
}

std::string UtilAllPsCmdGet(const std::string& unameOutput, const std::string& ps) {
  const std::string text = TextLowerCopy(unameOutput);
  if (text.find("linux") != std::string::npos || text.find("darwin") != std::string::npos) return ps + " ax";
  const bool sysV = WordStartFound(text, "solaris") || WordStartFound(text, "sparc") ||
                    WordStartFound(text, "sun") || text.find("aix") != std::string::npos ||
                    HpUxFound(text) || text.find("irix") != std::string::npos;
  return sysV ? ps + " -ea" : "";
}

void UtilInit(Layout& l, UtilRand& r, Sys& sys) {
  if (l.IsWindows) std::replace(l.ORIGDIR.begin(), l.ORIGDIR.end(), '/', '\\');
  const auto pid = static_cast<std::uint64_t>(sys.pidGet());
  UtilRandSeed(r, static_cast<std::uint64_t>(sys.timeGet()) ^ (pid + (pid << 15)));
  if (l.IsWindows) return;

  if (!l.PROG_PS.empty()) UtilPanic("UtilInit");
  std::error_code ec;
  l.PROG_PS = std::filesystem::is_regular_file("/usr/bin/ps", ec) ? "/usr/bin/ps" : UtilPathSearch("ps");
  if (l.PROG_PS.empty()) UtilFatalError("Can't find \"ps\" in PATH");
  l.PROG_UNAME = UtilPathSearch("uname");
  if (l.PROG_UNAME.empty()) UtilFatalError("Can't find \"uname\" in PATH");
  l.ALLPSCMD = UtilAllPsCmdGet(sys.systemNameGet(), l.PROG_PS);
  if (l.ALLPSCMD.empty()) UtilFatalError("This version of UNIX is not yet supported");
}

void UtilProgramEndCleanup(Diag& d, const Layout& l) {
  UtilLogClose(d);
  ReportTmpCleanup(l);
}

int UtilRunGuarded(Diag& d, const Layout& l, const std::function<void()>& body) {
  int status = 0;
  try {
    body();
  } catch (const UtilFatal& f) {
    status = UtilFatalReport(d, f);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is itself a std::exception, so its handler has to stand before the general
    // one.
    status = UtilFatalReport(d, UtilFatal(UtilFatalTextClean("Out of memory")));
  } catch (const std::exception& e) {
    status = UtilFatalReport(d, UtilFatal(UtilPanicText(e.what())));
  } catch (...) {
    status = UtilFatalReport(d, UtilFatal(UtilPanicText("unknown exception")));
  }
  // Comes after the handlers so that a fatal error is reported before the log is closed.
  UtilProgramEndCleanup(d, l);
  return status;
}
