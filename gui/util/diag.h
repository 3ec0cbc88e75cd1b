// Fatal errors, warnings, internal errors (panics) and the optional log.
//
// UtilFatalError and UtilPanic never return: they throw UtilFatal carrying the cleaned text.
// main() and the toolkit's callback dispatcher catch it and hand it to UtilFatalReport, which
// logs it, shows it (a dialog once the main window is up and no dialog is open, standard
// error otherwise) and gives the exit status 1. Warnings are shown at once and return.
#pragma once

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "ui_slots.h"

// Build-time switches of the log; all off in the delivered configuration (CMake options
// KELVANE_LOG, KELVANE_LOG_STDOUT, KELVANE_LOG_FLUSH, KELVANE_DEBUG_TRACE).
#ifndef KELVANE_LOG_ON
#define KELVANE_LOG_ON 0
#endif
#ifndef KELVANE_LOG_STDOUT_ON
#define KELVANE_LOG_STDOUT_ON 0
#endif
#ifndef KELVANE_LOG_FLUSH_ON
#define KELVANE_LOG_FLUSH_ON 0
#endif
#ifndef KELVANE_DEBUG_TRACE_ON
#define KELVANE_DEBUG_TRACE_ON 0
#endif

// State of the diagnostics: the UI slots, the log switches and the open log.
struct Diag {
  UiSlots ui;
  bool LogFlag = KELVANE_LOG_ON;             // log on; switched off when the file can't be made
  bool LogFlagSTDOUT = KELVANE_LOG_STDOUT_ON;  // log to standard output instead of LogFile
  bool LogFlagFlush = KELVANE_LOG_FLUSH_ON;  // write the log unbuffered
  bool DEBUG = KELVANE_DEBUG_TRACE_ON;       // every routine logs its name on entry
  std::string LogFile;                       // set by the start-up from the run-time layout
  std::FILE* logHandle = nullptr;            // opened at the first log write
  std::ostream* err = &std::cerr;            // standard error (tests point it elsewhere)

  Diag() = default;
  Diag(const Diag&) = delete;
  Diag& operator=(const Diag&) = delete;
  ~Diag();
};

// The exception behind every fatal error; what() is the cleaned message.
class UtilFatal : public std::exception {
 public:
  explicit UtilFatal(std::string text, int status = 1) : text_(std::move(text)), status_(status) {}
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const { return text_; }
  int status() const { return status_; }

 private:
  std::string text_;
  int status_;
};

// The text a fatal error shows: "???" for an empty message, toolkit and interpreter error
// reports cleaned, white space normalised (line feeds kept).
std::string UtilFatalTextClean(std::string_view msg);

// Ends the program with a fatal error (throws UtilFatal with the cleaned text).
[[noreturn]] void UtilFatalError(std::string_view msg);

// Internal-consistency failure: msg names the routine ("UtilInit", "GuiDialogBox-1",
// "UtilFlagGet: Invalid flag specifier"). The text begins "Internal error".
[[noreturn]] void UtilPanic(std::string_view msg);

// The panic text for msg (exposed for the fatal reporter and tests).
std::string UtilPanicText(std::string_view msg);

// Failure of a named system function in the printing code.
[[noreturn]] void UtilPrintError(std::string_view code);

// Reports a warning (dialog titled "Warning" once the main window is up and no dialog is
// open, else "Warning: ..." on standard error) and returns.
void UtilWarning(Diag& d, std::string_view msg);

// Reports a caught fatal error: logs it, then a "Fatal Error" dialog when the main window is
// up and no dialog is open, else "Error: ..." on standard error. Returns the exit status.
int UtilFatalReport(Diag& d, const UtilFatal& f);

// Appends one record (the message with its trailing white space replaced by one line feed)
// to the log when the log is on. Each process starts a fresh log file.
void UtilLog(Diag& d, std::string_view msg);

// Closes the log file when open and switches the log off.
void UtilLogClose(Diag& d);

// Per-routine trace: logs the routine's name when DEBUG is on.
inline void UtilTrace(Diag& d, std::string_view rtn) {
  if (d.DEBUG) UtilLog(d, rtn);
}

// Text of the start-up component check for a required component that failed to load; the
// widget kit writes it to standard error and ends the program.
std::string UtilComponentErrorText(std::string_view component, std::string_view reason);
