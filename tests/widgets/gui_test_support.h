// Helpers for GUI tests that run in-process under Xvfb: answering the next modal dialog by
// pressing one of its buttons from a scheduled event, and reading widget state through Tk.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit_state.h"

// What a dialog showed when it was answered.
struct DialogSeen {
  std::string title;
  std::string message;  // the first label's text
  std::string justify;
  std::vector<std::string> labels;
  std::vector<int> widths;
  bool active = false;  // the in-dialog flag while it was open
  std::vector<std::string> lines{};  // every label's text, top to bottom
  std::string minsize{};             // "width height"
};

// Schedules an answer to the next dialog that opens: records it into *seen (when given) and
// presses the button labelled `press`. Instead of a label, "<close>" sends a window-manager
// close request, "<Return>" and "<Escape>" press that key (on the button labelled `focus`
// when given, else where the focus is) and "<destroy>" destroys the dialog window; a close or
// key that leaves the dialog open is followed by pressing `thenPress`.
void DialogAnswerSchedule(KitState& kit, const std::string& press, DialogSeen* seen = nullptr,
                          const std::string& thenPress = "", const std::string& focus = "");

// The same, with `act` run first while the dialog is open (to read or type into its fields).
void DialogActSchedule(KitState& kit, std::function<void()> act, const std::string& press,
                       DialogSeen* seen = nullptr);

// What the toolkit's file chooser showed: its title, the entries of its "Files of type" menu
// and the type it starts with.
struct ChooserSeen {
  std::string title;
  std::vector<std::string> types;
  std::string shownType;
  std::string filter{};  // the patterns of the shown type, as the chooser filters by them
  std::string dir{};     // the folder it shows
};

// Schedules a look at the next file chooser that opens (records it into *seen), then cancels it.
void ChooserCancelSchedule(KitState& kit, ChooserSeen* seen);
// The same for the directory chooser (it has no types).
void DirectoryChooserCancelSchedule(KitState& kit, ChooserSeen* seen);

// Reads a widget option through Tk ("cget").
std::string TkGet(KitState& kit, const std::string& widget, const std::string& option);
// Runs a Tk command and returns its result (a Tcl error fails the test).
std::string TkRun(KitState& kit, const std::vector<std::string>& words);
// Handles pending events until the given condition holds or a second has passed.
void TkSettle(KitState& kit);
// Settles, then lets the event loop wait a millisecond at a time and settles again, until
// `done` holds (work in timed steps, such as a text view's fill), at most some ten thousand
// times.
void TkSettleUntil(KitState& kit, const std::function<bool()>& done);
