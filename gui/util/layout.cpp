/*
 * Computes the start-up values of the program from the platform, the install directory and the
 * user's environment. LayoutFill does the work in dependent steps: platform flags and separator
 * first, then the base directory and temporary prefix, then the paths built from them, and last
 * the fonts and sizes. Fields it does not assign, such as IniMsg and PROG_PS, keep what they held.
 */
#include "layout.h"

#include <algorithm>

#include "base/text_case.h"
#include "util/build_settings.h"
#include "text.h"

namespace {

// Fonts of the two platforms: configtabs, filelist, menubar, menuitems, reportlabels,
// tabtext, highlight, balloon, reporttext, textbuttons.
struct FontDefaults {
  const char* normal;
  const char* small;
  const char* italic;
  const char* fixed;
  const char* reportTabs;  // eight points on both: six report tabs share the notebook's width
};
constexpr FontDefaults kWindowsFonts{"Arial 8 normal", "Arial 7 normal", "Arial 8 italic", "Courier 9 normal",
                                     "Arial 8 normal"};
constexpr FontDefaults kUnixFonts{"helvetica 10 normal", "helvetica 10 normal", "helvetica 10 italic",
                                  "courier 10 normal", "helvetica 8 normal"};

}  // namespace

std::string SysTempPrefixGet(std::string_view tempDir, Platform p) {
  // Both kinds of slash are stripped on either platform: "/tmp//" gives "/tmp/" on Unix. An empty
  // directory or "/" ends up as the separator alone.
  std::string s(tempDir);
  while (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  s += PlatformSlash(p);
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '/' || c == '\\'; }, PlatformSlash(p));
  return s;
}

void LayoutFontsDefault(Layout& l) {
  // Relies on IsWindows being set already, so LayoutFill calls this after the flags.
  const FontDefaults& f = l.IsWindows ? kWindowsFonts : kUnixFonts;
  l.FontID_ConfigTabs = f.normal;
  l.FontID_Filelist = f.small;
  l.FontID_MenuBar = f.normal;
  l.FontID_MenuItems = f.normal;
  l.FontID_TabDataLabels = f.reportTabs;
  l.FontID_TabText = f.normal;
  l.FontID_TabText_HL = f.italic;
  l.FontID_Balloon = f.normal;
  l.FontID_TabDataText = f.fixed;
  l.FontID_TextButtons = f.normal;
}

void LayoutFill(Layout& l, const LayoutInputs& in) {
  const bool win = in.platform == Platform::Windows;
  l.platform = in.platform;
  l.IsWindows = win;
  l.IsUNIX = !win;
  l.IsDarwin = !win && in.darwin;
  l.IsWin9X = win && in.win9x;
  // Any "64" in the probe's output counts, as in "x86_64"; empty output means 32-bit.
  l.Is64 = in.probe64.find("64") != std::string::npos;
  l.slash = PlatformSlash(in.platform);
  l.DIRSEPENV = PlatformDirSepEnv(in.platform);
  l.ORIGDIR = in.cwd;
  l.defdir = in.cwd;

  std::string base = in.baseArg;
  // Slashes are turned first so that the trimming below, which knows only the platform's
  // separator, also removes a trailing "/". "C:/" becomes "C:", and SysBinDir then "C:\bin".
  if (win) std::replace(base.begin(), base.end(), '/', '\\');
  while (base.size() > 1 && base.back() == l.slash) base.pop_back();
  l.SysBaseDir = base;

  l.ProgRev = std::string(ProgVersion) + (l.Is64 ? " 64-bit" : " 32-bit");
  l.SysTempPrefix = SysTempPrefixGet(in.tempDir, in.platform);
  // User and process number keep the temporary names of simultaneous runs apart: 1000 and 4242
  // give "brasklog.1000-4242" for the log. The Windows names below do not use it.
  const std::string ids = std::to_string(in.uid) + "-" + std::to_string(in.pid);

  if (win) {
    l.PF = in.programFiles.empty() ? "c:\\progra~1" : TextLowerCopy(in.programFiles);
    l.SysProgDir = base + "\\main";
    l.SysBinDir = base + "\\bin";
    l.SysHelpDir = l.SysProgDir + "\\help";
    l.SysHelpFile = l.SysHelpDir + "\\index.smhtml";
    l.SysIconDir = l.SysProgDir + "\\icons";
    l.SysIniFile = l.SysProgDir + "\\brask.ini";
    l.TemplateFile = l.SysProgDir + "\\template.zpk";
    l.LogFile = l.SysTempPrefix + "brask.log";
    l.ReportTmpDir = l.SysProgDir + "/reports";
    l.ReportTmpDel = false;
    l.DefaultZPK_Dir.clear();
    l.WaitInterval = 50;
  } else {
    l.PF.clear();
    l.SysProgDir = base + "/braskgui.dir/main";
    l.SysBinDir = base + "/bin";
    l.SysHelpDir = base + "/braskgui.dir/help";
    l.SysHelpFile = l.SysHelpDir + "/index.smhtml";
    l.SysIconDir = base + "/braskgui.dir/icons";
    l.SysIniFile = in.home + "/.brask.ini";
    l.TemplateFile = in.home + "/.btemplate.zpk";
    l.LogFile = l.SysTempPrefix + "brasklog." + ids;
    l.ReportTmpDir = l.SysTempPrefix + "brasktmp" + ids;
    // The report directory is named for this one process here, while on Windows it is a fixed one
    // under the program directory, where the flag is false.
    l.ReportTmpDel = true;
    l.DefaultZPK_Dir = in.home;
    l.WaitInterval = 15;
  }
  l.ReportTmpBase = l.ReportTmpDir + "/brask";

  l.MainWidth = l.MainMinWidth = 980;
  l.MainHeight = l.MainMinHeight = 720;
  LayoutFontsDefault(l);
  l.MAX_FILE_READ_SIZE = MAX_FILE_READ_SIZE_DEFAULT;
  l.PID = in.pid;
  l.UID = in.uid;
}
