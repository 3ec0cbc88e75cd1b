#include "diag.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <regex>

#include "text.h"

namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

std::string ReplaceFirst(const std::string& text, const std::regex& re, const std::string& fmt) {
  return std::regex_replace(text, re, fmt, std::regex_constants::format_first_only);
}

// A message for standard error: the prefix in front unless the message already has it.
std::string Prefixed(const std::string& text, std::string_view prefix) {
  return ContainsNoCase(text, prefix) ? text : std::string(prefix) + " " + text;
}

bool DialogPossible(Diag& d) { return d.ui.started() && !d.ui.dialogActive(); }

}  // namespace

Diag::~Diag() {
  if (logHandle) std::fclose(logHandle);
}

std::string UtilFatalTextClean(std::string_view msg) {
  std::string text = msg.empty() ? std::string("???") : std::string(msg);
  // Error reports of the toolkit and the interpreter: break them where the reader needs it.
  using std::regex_constants::icase;
  const std::regex background(R"(\s*Background Error:+\s*Tk:+Error:+\s*)", icase);
  const std::regex unblessed("(unblessed reference at +)", icase);
  const std::regex undefined("(Undefined subroutine.*?)(called)", icase);
  text = ReplaceFirst(text, background, "\n");
  text = ReplaceFirst(text, unblessed, "$1\n");
  text = ReplaceFirst(text, undefined, "$1\n$2");
  text = UtilAdjustSpace(text);
  return text.empty() ? std::string("???") : text;
}

void UtilFatalError(std::string_view msg) { throw UtilFatal(UtilFatalTextClean(msg)); }

std::string UtilPanicText(std::string_view msg) {
  std::string text = UtilAdjustSpace(msg);
  if (text.empty()) return "Internal error";
  if (text.size() <= 24) return "Internal error: " + text;
  return "Internal error:\n" + text;
}

void UtilPanic(std::string_view msg) { UtilFatalError(UtilPanicText(msg)); }

void UtilPrintError(std::string_view code) {
  UtilFatalError("System problem\nInternal code: " + std::string(code));
}

void UtilWarning(Diag& d, std::string_view msg) {
  std::string text = UtilAdjustSpace(msg.empty() ? std::string_view("???") : msg);
  if (text.empty()) text = "???";
  UtilLog(d, text);
  if (DialogPossible(d)) {
    d.ui.dialog("warning", "Warning", text);
    return;
  }
  *d.err << Prefixed(text, "Warning:") << '\n' << std::flush;
}

int UtilFatalReport(Diag& d, const UtilFatal& f) {
  UtilLog(d, f.text());
  if (DialogPossible(d)) {
    d.ui.dialog("fatal", "Fatal Error", f.text());
  } else {
    *d.err << Prefixed(f.text(), "Error:") << '\n' << std::flush;
  }
  return f.status();
}

namespace {

// Opens a fresh log file: an old one of the same name is deleted first, and the new one is
// created exclusively so that a file or link planted under the name is never written.
bool LogOpen(Diag& d) {
  if (std::remove(d.LogFile.c_str()) != 0 && errno != ENOENT) {
    const std::string why = std::strerror(errno);
    d.LogFlag = false;
    UtilWarning(d, "Can't delete old \"log\" file \"" + d.LogFile + "\":\n" + why);
    return false;
  }
  d.logHandle = std::fopen(d.LogFile.c_str(), "wx");
  if (!d.logHandle) {
    const std::string why = std::strerror(errno);
    d.LogFlag = false;
    UtilWarning(d, "Can't create \"log\" file \"" + d.LogFile + "\":\n" + why);
    return false;
  }
  if (d.LogFlagFlush) std::setvbuf(d.logHandle, nullptr, _IONBF, 0);
  return true;
}

}  // namespace

void UtilLog(Diag& d, std::string_view msg) {
  if (!d.LogFlag) return;
  std::string record(msg);
  while (!record.empty() && std::isspace(static_cast<unsigned char>(record.back()))) record.pop_back();
  record += '\n';
  if (d.LogFlagSTDOUT) {
    if (d.LogFlagFlush) std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::fputs(record.c_str(), stdout);
    return;
  }
  if (!d.logHandle) {
    if (d.LogFile.empty()) return;
    if (!LogOpen(d)) return;
  }
  std::fwrite(record.data(), 1, record.size(), d.logHandle);
}

void UtilLogClose(Diag& d) {
  if (d.logHandle) {
    std::fclose(d.logHandle);
    d.logHandle = nullptr;
  }
  d.LogFlag = false;
}

std::string UtilComponentErrorText(std::string_view component, std::string_view reason) {
  return "ERROR opening module \"" + std::string(component) + "\"\nDetails: " +
         std::string(reason) + "\n";
}
