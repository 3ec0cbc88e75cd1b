// The foundation's door to the user interface. The widget kit fills these slots once the
// main window exists; until then nothing has started, no dialog is open, and a "dialog" is a
// line on standard error that answers with its first button.
#pragma once

#include <functional>
#include <iostream>
#include <string>

struct UiSlots {
  // The main window is fully built (GuiStartedQuery).
  std::function<bool()> started = [] { return false; };
  // A modal dialog box is open (GuiDialogBoxActiveQuery).
  std::function<bool()> dialogActive = [] { return false; };
  // Shows a modal dialog and returns the label of the pressed button ("OK", "Cancel", "Yes",
  // "No"). kind: "ok", "warning", "error", "fatal", "okcancel", "yesno", "yesnocancel".
  std::function<std::string(const std::string& kind, const std::string& title,
                            const std::string& text)>
      dialog = [](const std::string& kind, const std::string& title, const std::string& text) {
        std::cerr << title << ": " << text << '\n';
        return std::string(kind == "yesno" || kind == "yesnocancel" ? "Yes" : "OK");
      };
};
