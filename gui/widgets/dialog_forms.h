// Modal dialogs that take a text from the user: lines of explanation, a prompt, and an entry
// (one line) or a text box (several lines) that starts with the given text. The answer is
// the pressed button's label and the text as it stood then. The field has the keyboard focus,
// so that a paste goes into it.
#pragma once

#include <string>
#include <vector>

#include "kit_state.h"

struct GuiDialogTextOptions {
  std::string title{};
  std::vector<std::string> lines{};   // labels above the prompt, top to bottom
  std::string prompt{};               // the label just above the entry or text box
  std::string text{};                 // what the entry or text box starts with
  std::vector<std::string> labels{};  // the buttons, the cancelling one last
  bool multiline = false;             // a text box of `height` lines instead of an entry
  int width = 60;                     // in characters
  int height = 5;
};

struct GuiDialogTextAnswer {
  std::string button;
  std::string text;
};

GuiDialogTextAnswer GuiDialogTextAsk(KitState& kit, const GuiDialogTextOptions& options);
