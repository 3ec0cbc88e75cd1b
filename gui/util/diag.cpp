#include "diag.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "base/text_case.h"
#include "text.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Skips word at i of the lower-case text; npos when it is not there.
std::size_t SkipWord(const std::string& lower, std::size_t i, std::string_view word) {
  return lower.compare(i, word.size(), word) == 0 ? i + word.size() : std::string::npos;
}

// Skips one or more colons at i; npos when there is none.
std::size_t SkipColons(const std::string& lower, std::size_t i) {
  if (i >= lower.size() || lower[i] != ':') return std::string::npos;
  while (i < lower.size() && lower[i] == ':') ++i;
  return i;
}

// Replaces text[from, to) with one line feed. The text is rebuilt instead of edited in place:
// GCC 12 at -O3 reports a false overlap (-Wrestrict) for an in-place replace or insert of a
// string literal.
void LineFeedSplice(std::string& text, std::size_t from, std::size_t to) {
  text = text.substr(0, from) + '\n' + text.substr(to);
}

std::size_t SkipSpace(const std::string& lower, std::size_t i) {
  while (i < lower.size() && IsSpace(lower[i])) ++i;
  return i;
}

// White space, "Background Error" and colons, white space, "Tk" and colons, "Error" and
// colons and white space: the toolkit's report of a background error becomes a line feed.
void BackgroundErrorBreak(std::string& text) {
  const std::string lower = TextLowerCopy(text);
  for (std::size_t at = lower.find("background error"); at != std::string::npos;
       at = lower.find("background error", at + 1)) {
    std::size_t i = SkipColons(lower, at + 16);
    if (i != std::string::npos) i = SkipWord(lower, SkipSpace(lower, i), "tk");
    if (i != std::string::npos) i = SkipColons(lower, i);
    if (i != std::string::npos) i = SkipWord(lower, i, "error");
    if (i != std::string::npos) i = SkipColons(lower, i);
    if (i == std::string::npos) continue;
    std::size_t start = at;
    while (start > 0 && IsSpace(lower[start - 1])) --start;
    LineFeedSplice(text, start, SkipSpace(lower, i));
    return;
  }
}

// A line feed after "unblessed reference at " and the blanks after it.
void UnblessedBreak(std::string& text) {
  const std::string lower = TextLowerCopy(text);
  const std::string_view key = "unblessed reference at ";
  std::size_t at = lower.find(key);
  if (at == std::string::npos) return;
  at += key.size();
  while (at < lower.size() && lower[at] == ' ') ++at;
  LineFeedSplice(text, at, at);
}

// A line feed between "Undefined subroutine ..." and the next "called".
void UndefinedBreak(std::string& text) {
  const std::string lower = TextLowerCopy(text);
  const std::size_t at = lower.find("undefined subroutine");
  if (at == std::string::npos) return;
  const std::size_t called = lower.find("called", at + 20);
  if (called != std::string::npos) LineFeedSplice(text, called, called);
}

// A message for standard error: the prefix in front unless the message already has it.
std::string Prefixed(const std::string& text, std::string_view prefix) {
  return TextFindNoCase(text, prefix) != std::string_view::npos ? text : std::string(prefix) + " " + text;
}

bool DialogPossible(Diag& d) { return d.ui.started() && !d.ui.dialogActive(); }

}  // namespace

Diag::~Diag() {
  if (logHandle) std::fclose(logHandle);
}

std::string UtilFatalTextClean(std::string_view msg) {
  std::string text = msg.empty() ? std::string("???") : std::string(msg);
  // Error reports of the toolkit and the interpreter: break them where the reader needs it.
  BackgroundErrorBreak(text);
  UnblessedBreak(text);
  UndefinedBreak(text);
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
    d.ui.dialog(DialogKind::Warning, "Warning", text);
    return;
  }
  *d.err << Prefixed(text, "Warning:") << '\n' << std::flush;
}

int UtilFatalReport(Diag& d, const UtilFatal& f) {
  UtilLog(d, f.text());
  if (DialogPossible(d)) {
    d.ui.dialog(DialogKind::Fatal, "Fatal Error", f.text());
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
