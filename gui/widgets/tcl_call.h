// The kit's only door to Tcl: every Tk command is issued as a list of words, each word a
// Tcl_Obj built from the C++ value, and run with Tcl_EvalObjv. No value is ever pasted into a
// script, so a file name such as "[exec rm x].f90" or "$HOME.f90" stays exactly itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit_state.h"

extern "C" {
struct Tcl_Obj;
}

// One word of a Tk command: a string, a number or a list of strings (passed as one list
// object). Holds a reference to its Tcl_Obj.
class KitWord {
 public:
  KitWord(const char* text);
  KitWord(std::string_view text);
  KitWord(const std::string& text);
  KitWord(int number);
  KitWord(const std::vector<std::string>& list);
  KitWord(const KitWord& other);
  KitWord& operator=(const KitWord& other);
  ~KitWord();
  Tcl_Obj* obj() const { return obj_; }

 private:
  Tcl_Obj* obj_;
};

using KitWords = std::vector<KitWord>;

// Named options passed on unchanged to the underlying Tk widget: {"-padx", "4"}, ...
struct KitOption {
  std::string name;
  std::string value;
};
using KitOptions = std::vector<KitOption>;

// Appends the options to a command's words.
void KitWordsAppend(KitWords& words, const KitOptions& options);

// Runs one Tk command and returns its result. A Tcl error is an internal error of the
// program: it panics with the command's first word and Tcl's message.
std::string KitCall(KitState& kit, const KitWords& words);
// Runs one Tk command; on a Tcl error returns false and leaves the message in *error.
bool KitTry(KitState& kit, const KitWords& words, std::string* result = nullptr);

// Splits a Tcl list value into its elements (an invalid list panics).
std::vector<std::string> KitListSplit(KitState& kit, const std::string& list);

// A fresh name for a child widget of `parent` ("." + "w12" or parent + ".w12").
std::string KitWidgetName(KitState& kit, const std::string& parent, std::string_view stem = "w");

// Tcl variables that widgets edit (entries, checkbuttons, drop-downs), read and written as
// values, never through a script.
std::string KitVariableCreate(KitState& kit, const std::string& initial);
std::string KitVariableGet(KitState& kit, const std::string& name);
void KitVariableSet(KitState& kit, const std::string& name, const std::string& value);

// Processes pending events and display updates ("update").
void KitUpdate(KitState& kit);
// Processes pending display updates only ("update idletasks").
void KitUpdateIdle(KitState& kit);
// Handles every event and display update that is pending, without waiting and without the
// round trip to the display server that "update" makes: the redraw of a wait loop.
void KitEventsPendingProcess(KitState& kit);
