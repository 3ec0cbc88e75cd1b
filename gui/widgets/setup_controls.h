// Controls of the setup tabs: checkboxes, text entries with their labels, read-only
// drop-downs. Each takes the setup-tab font and colour and may carry balloon help.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit_state.h"
#include "tcl_call.h"

struct GuiCheckboxOptions {
  std::string text{};
  std::string variable{};     // a Tcl variable from KitVariableCreate ("1" or "0")
  std::function<void()> command{};
  std::string balloon{};
  std::string projkey{};      // not accepted here: project-bound checkboxes are made elsewhere
  KitOptions extra{};         // further checkbutton options (-padx, ...)
};
std::string GuiCheckboxCreate(KitState& kit, const std::string& parent, const GuiCheckboxOptions& options);
void GuiCheckboxStateSetByKey(KitState& kit, bool enable,
                              const std::map<std::string, std::string>* checkboxes,
                              const std::vector<std::string>& keys);
void GuiCheckboxAttachLeft(KitState& kit, const std::vector<std::string>& widgets);

// One member of a group of radio buttons: all members share the variable, which holds the
// value of the member that is on.
struct GuiRadiobuttonOptions {
  std::string text{};
  std::string variable{};     // a Tcl variable from KitVariableCreate
  std::string value{};
  std::function<void()> command{};
  std::string balloon{};      // none when empty
};
std::string GuiRadiobuttonCreate(KitState& kit, const std::string& parent,
                                 const GuiRadiobuttonOptions& options);

// A text entry editing the Tcl variable; a width of 0 leaves the default. The caller places it.
std::string GuiEntryCreate(KitState& kit, const std::string& parent, const std::string& variable,
                           int width = 0, const KitOptions& extra = {});
// Runs `onWrite` after every change of the Tcl variable (typing in an entry, a click on a
// checkbox, the program setting it).
void GuiVariableTraceAdd(KitState& kit, const std::string& variable, std::function<void()> onWrite);

// A text entry below (or, for the heading form, instead of) its label.
struct GuiTextEntryAboveOptions {
  std::string text{};
  std::string textvariable{};  // a Tcl variable, or "None" for a heading without entry
  int width = 45;              // DEFAULT_GUI_TEXT_ENTRY_WIDTH
  std::string balloon{};
  std::string* button = nullptr;  // receives a new push button beside the label
};
void GuiTextEntryLabelAboveCreate(KitState& kit, const std::string& parent,
                                  const GuiTextEntryAboveOptions& options);

struct GuiTextEntryLeftOptions {
  std::string text{};
  std::string textvariable{};  // required
  std::string balloon{};
  KitOptions extra{};          // further entry options
};
// Label and entry side by side in one grid row; returns the entry.
std::string GuiTextEntryLabelOnLeftCreate(KitState& kit, const std::string& parent,
                                          const GuiTextEntryLeftOptions& options);

struct GuiDropdownOptions {
  std::vector<std::string> entries{};  // required, none empty
  std::string variable{};              // required Tcl variable
  std::function<void()> command{};
  int width = 0;                       // characters; 0 leaves the default
  KitOptions grid = {{"-sticky", "w"}};
};
std::string GuiDropdownCreate(KitState& kit, const std::string& parent, const GuiDropdownOptions& options);

struct GuiDropdownLeftOptions {
  int row = 0;
  std::string text{};
  std::vector<std::string> entries{};
  std::string variable{};
  std::function<void()> command{};
  int width = 0;
  std::string balloon{};
};
std::string GuiDropdownLabelOnLeftCreate(KitState& kit, const std::string& parent,
                                         const GuiDropdownLeftOptions& options);

// The busy mark of a window: input is refused and the cursor shows a watch while held. Tk's
// busy window stops only the pointer, so a focus inside the window moves to the busy window
// while it is held (keys then reach only the bindings of the toplevel) and comes back when it
// is forgotten.
void GuiBusyHold(KitState& kit, const std::string& window);
void GuiBusyForget(KitState& kit, const std::string& window);
