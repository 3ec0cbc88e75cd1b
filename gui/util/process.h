// Starting other programs and printing: a detached start (editor, browser), a start that
// waits while the main window stays drawn and the logo animates (the analyzer), opening a
// source file at a line in the user's external editor, and printing a report text.
//
// No command line is ever handed to a shell: a command line is split into words at blanks
// (a double-quoted stretch is part of one word, without its quotes) and the program is
// started with those words. The only shell command is the user's printer template.
//
// The rules that need no process (word splitting, template expansion, printer-command
// classification, the Windows program-path rules) are pure and take the platform where it
// matters, so both forms are tested here. The routines that reach the window, the project and
// the settings take their own contexts: the main window's wait (analysis/main_window_wait.h),
// the editor launch (analysis/editor_launch.h) and printing (analysis/print_file.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

// ---- Command lines ------------------------------------------------------------------------

// Splits a command line into words at runs of blanks (or of the characters of `blanks`); a
// double-quoted stretch is part of one word without its quotes ("a b" c -> [a b], [c];
// x"y z" -> [xy z]). List values of the project split the same way at blanks and tabs.
std::vector<std::string> UtilCommandLineSplit(std::string_view cmdline, std::string_view blanks = " ");
// Joins words into a command line, an argument that holds a blank in double quotes.
std::string UtilCommandLineJoin(const std::vector<std::string>& words);

// The program that starts a word list: a first word without a separator is looked up on the
// executable search path, among its absolute entries only (UtilPathSearch), so that a
// program named by bare name never runs from the working directory. Empty when not found.
std::string UtilProcessProgramFind(const std::string& first, const std::optional<std::string>& pathEnv = {});

// Windows: the program of a detached start: the command line cut after its first ".exe"
// (ignoring case), then without any blanks followed by "http:/" and the rest.
std::string UtilProcessSpawnProgramWindows(std::string_view cmdline);
// Windows: the program of a waited start: the command line up to its first blank.
std::string UtilProcessWaitProgramWindows(std::string_view cmdline);

// ---- Program paths -----------------------------------------------------------------------

// The analyzer executable's path from the program directory: "/brask" (".exe" on Windows)
// with the platform's separators.
std::string AppExePathForm(const std::string& progDir, Platform p);
// The fatal text for an analyzer path that holds a blank.
std::string AppExePathBlankText(Platform p);
// The first "X:\Program Files" or "X:\Program Files (x86)" (any case) replaced by pf.
std::string ProgramFilesReplace(const std::string& path, const std::string& pf);

// ---- Starting and waiting -----------------------------------------------------------------

// The words cut into batches in order, each holding at most maxBytes of words (a word longer
// than that gets a batch of its own), so that one program run can take a long file list in a
// few argument lists of a safe size.
std::vector<std::vector<std::string>> UtilArgBatches(const std::vector<std::string>& words,
                                                     std::size_t maxBytes = 256 * 1024);

// Starts the program detached and returns at once (Unix: fork; the child forks again and
// exits; the grandchild runs the program, so no zombie is left). A failing fork is a fatal
// error "Cannot fork: ..."; a program that cannot be run is silently lost, as with any
// detached start.
void UtilProcessSpawn(const std::string& cmdline);
void UtilProcessSpawnArgv(const std::vector<std::string>& argv);

struct ProcessWaitOpts {
  bool animate = false;  // -animate: show the wait frames on the logo button
  // Seconds the program may run (0: no limit); then it and every process it started are
  // killed, and *timedOut (when given) is set.
  int timeLimitSeconds = 0;
  bool* timedOut = nullptr;
};

// What the wait loop does to the window between polls; the main window fills it from the kit
// (analysis/main_window_wait.h). An empty slot does nothing.
struct ProcessWaitUi {
  std::function<void(bool busy)> busy;                 // mark / unmark the main window busy
  std::vector<std::string> frames;                     // wait animation frames (none: no animation)
  std::function<std::string()> imageGet;               // the logo's current image
  std::function<void(const std::string& image)> imageShow;  // show an image on the logo
  std::function<void()> redraw;                        // process pending redraws and events
  int intervalMs = 15;                                 // WaitInterval
  std::function<void()> poll;                          // after each poll (progress on the status line)
  // Asked after each poll: true ends the program early. It then runs in its own process
  // group, which gets SIGTERM, and SIGKILL when it has not ended killGraceMs later; once the
  // program has ended, what is left of its group gets SIGKILL too.
  std::function<bool()> stopRequested;
  int killGraceMs = 2000;
};

// Runs the program and returns when it has ended, polling without blocking every intervalMs
// milliseconds; after each poll the next wait frame is shown and the window redrawn. The
// child's exit status, or nullopt when it could not be started (a child that cannot run the
// program ends with status 1). The output and error go where the caller redirects them.
struct ProcessRedirect {
  std::string stdoutPath{};  // empty: inherited
  std::string stderrPath{};  // empty: inherited
  bool stderrAppend = false;
  // Written to the program's standard input during the wait, as fast as it reads, never
  // blocking the window (nullptr: inherited). A program that stops reading gets no more.
  const std::string* stdinText = nullptr;
};
std::optional<int> UtilProcessWaitArgv(ProcessWaitUi& ui, const std::vector<std::string>& argv,
                                       const ProcessWaitOpts& opts = {},
                                       const ProcessRedirect& redirect = {});

// One program of a wait: its words and where its streams go.
struct ProcessRun {
  std::vector<std::string> argv;
  ProcessRedirect redirect{};
  // Called on the waiting thread once the program has ended (or could not be started), with
  // its status, before the next program of its sequence starts.
  std::function<void(std::optional<int> status)> ended{};
};
// Waits for several sequences of programs in the one loop: the programs of a sequence run one
// after the other, the sequences side by side (on a machine with more than one core they run
// at the same time). Each program leads a process group of its own when the wait is stoppable
// or limited; Stop ends every group still running as above, and neither Stop nor the time
// limit lets a further program start. For each sequence the statuses of its programs in order
// (nullopt for one that could not be started); fewer than its programs after Stop or the
// time limit.
std::vector<std::vector<std::optional<int>>> UtilProcessWaitAll(ProcessWaitUi& ui,
                                                                const std::vector<std::vector<ProcessRun>>& sequences,
                                                                const ProcessWaitOpts& opts = {});

// The command line split into words (UtilCommandLineSplit), then waited for as above.
std::optional<int> UtilProcessWait(ProcessWaitUi& ui, const std::string& cmdline, const ProcessWaitOpts& opts = {});

// Runs a program to completion without redrawing and returns its standard output (its
// standard error is inherited); nullopt when it could not be started.
std::optional<std::string> UtilProcessOutput(const std::vector<std::string>& argv);

// ---- The external editor ------------------------------------------------------------------

// The editor's command words on Unix: the template split into words, then in each word every
// "LINENO" replaced by the line, then every "PATH" by the file, then every "PROGRAM" by the
// executable; without "PROGRAM" in the template the executable is put in front. The file
// path and the executable each stay one word whatever characters they hold.
std::vector<std::string> UtilEditorCommandUnix(std::string_view templ, const std::string& exe,
                                               const std::string& file, const std::string& line);
// The expanded Windows template (UEdit32 joins path and line into one quoted argument).
std::string UtilEditorCommandWindows(std::string_view templ, std::string_view editorName,
                                     const std::string& file, const std::string& line);
// The line number as used: a missing one is 1, on Unix also one with no digit.
std::string UtilEditorLineNumber(const std::optional<std::string>& line, Platform p);
// The editor's executable: the directory setting (when not empty) or the catalogue's
// directory, then the file name; on Windows every run of separators becomes one '\'.
std::string UtilEditorExecutable(const std::string& dirSetting, const std::string& catalogueDir,
                                 const std::string& name, Platform p);

// ---- Printing -----------------------------------------------------------------------------

// The print text on Unix: every run of carriage returns before a line feed, and every other
// carriage return, removed; every line feed then becomes carriage return and line feed.
std::string UtilPrintTextUnix(std::string_view text);

// What a Unix printer command is.
enum class PrintCommandKind {
  Empty,        // no command: "No printer command is specified"
  Pipe,         // "|command": the text goes to the shell command's standard input
  MalformedPipe,// a second '|' after the first
  Template,     // "prog ... %s ...": run through the shell on a temporary file
  Usage,        // neither form
  Unsupported,  // a template with '>', ';' or '*', or beginning with mkdir, rm or rmdir
};
struct PrintCommand {
  PrintCommandKind kind = PrintCommandKind::Empty;
  std::string command;  // the command with white space normalised
  std::string program;  // Pipe: the command after the bar
};
PrintCommand UtilPrintCommandClassify(std::string_view setting);
// The warning text of a command that cannot print (empty for Pipe and Template).
std::string UtilPrintCommandWarning(const PrintCommand& c);
// The template with every "%s" replaced by the file path.
std::string UtilPrintTemplateExpand(std::string_view command, std::string_view file);

// Windows page layout: lines per page from the printable height and the font height, and the
// pages (lists of line indices) of a text's lines.
int UtilPrintLinesPerPage(int printableHeight, int fontHeight);
std::vector<std::vector<std::string>> UtilPrintPagesSplit(std::string_view text, int linesPerPage);

// The warning for a printer command stopped at the time limit.
std::string UtilPrintTimeLimitText(const std::string& command, int seconds);
// The warning for a printer command that ended with a status other than 0, with the end of
// what it wrote (when it wrote anything).
std::string UtilPrintFailedText(const std::string& command, int status, const std::string& output);
