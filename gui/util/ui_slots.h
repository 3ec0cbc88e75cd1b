// The foundation's door to the user interface. The widget kit fills these slots once the
// main window exists; until then nothing has started, no dialog is open, and a "dialog" is a
// line on standard error that answers with its first button.
#pragma once

#include <functional>
#include <iostream>
#include <string>

// Which modal dialog to show: its buttons, and for Fatal the end of the program.
enum class DialogKind {
  Ok,           // "OK"
  Warning,      // "OK"
  Error,        // "OK"
  Fatal,        // "OK", then the program ends with status 1
  OkCancel,     // "OK", "Cancel"
  YesNo,        // "Yes", "No"
  YesNoCancel,  // "Yes", "No", "Cancel"
};

// The label of a dialog's first button.
inline const char* DialogKindFirstLabel(DialogKind kind) {
  return kind == DialogKind::YesNo || kind == DialogKind::YesNoCancel ? "Yes" : "OK";
}

struct UiSlots {
  // The main window is fully built (GuiStartedQuery).
  std::function<bool()> started = [] { return false; };
  // A modal dialog box is open (GuiDialogBoxActiveQuery).
  std::function<bool()> dialogActive = [] { return false; };
  // Shows a modal dialog under the given title and returns the label of the pressed button
  // ("OK", "Cancel", "Yes", "No").
  std::function<std::string(DialogKind kind, const std::string& title, const std::string& text)>
      dialog = [](DialogKind kind, const std::string& title, const std::string& text) {
        std::cerr << title << ": " << text << '\n';
        return std::string(DialogKindFirstLabel(kind));
      };
  // The same dialog with its message lines centred; unset, callers fall back to `dialog`.
  std::function<std::string(DialogKind kind, const std::string& title, const std::string& text)>
      dialogCentred;
};
