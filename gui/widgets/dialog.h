// Modal dialogs: one operation, GuiDialogBox, and its seven short forms. A dialog blocks its
// caller in a nested event loop (the windows stay drawn) and returns the pressed button's
// label. Only one dialog is open at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit_state.h"

// What the trailing values of GuiDialogBox come to: the button labels in order, the
// justification of the message lines and the button width in characters.
struct GuiDialogShape {
  std::vector<std::string> labels;
  std::string justify;
  int width = 10;
};

// Recognises the values after the first button label (second label, third label,
// justification, width), each possibly absent or empty.
GuiDialogShape GuiDialogBoxRecognise(const std::string& first,
                                     const std::vector<std::string>& trailing);

bool GuiDialogBoxActiveQuery(const KitState& kit);

std::string GuiDialogBox(KitState& kit, const std::string& title, const std::string& message,
                         const std::string& first, const std::vector<std::string>& trailing = {});

// A modal dialog box whose body the caller fills (labels stacked from the top, say), with
// the given buttons and minimum size; returns the pressed button's label. A close request
// answers a one-button box with its button.
struct GuiDialogFilledOptions {
  std::string title{};
  std::vector<std::string> labels{};
  int min_width = 150, min_height = 75;
  std::function<void(const std::string& body)> fill{};
  // Called once a button is pressed, while the body still exists (to read what was typed).
  std::function<void()> on_reply{};
  // The widget of the body that takes the keyboard focus (the first button when empty).
  std::function<std::string()> focus{};
};
std::string GuiDialogBoxFilled(KitState& kit, const GuiDialogFilledOptions& options);

std::string GuiDialogOK(KitState& kit, const std::string& title, const std::string& message,
                        const std::string& justification = "");
std::string GuiDialogWarning(KitState& kit, const std::string& message,
                             const std::string& justification = "");
std::string GuiDialogError(KitState& kit, const std::string& message);
[[noreturn]] void GuiDialogFatalError(KitState& kit, const std::string& message);
// The question forms take a title and a message, or the message alone (title "Question").
std::string GuiDialogOkCancel(KitState& kit, const std::string& titleOrMessage,
                              const std::optional<std::string>& message = std::nullopt);
std::string GuiDialogYesNo(KitState& kit, const std::string& titleOrMessage,
                           const std::optional<std::string>& message = std::nullopt);
std::string GuiDialogYesNoCancel(KitState& kit, const std::string& titleOrMessage,
                                 const std::optional<std::string>& message = std::nullopt);
