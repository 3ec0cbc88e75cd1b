// Push buttons: text buttons in the program's button look, image buttons of the toolbar,
// their enabling and their keyboard focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit_state.h"
#include "tcl_call.h"

struct GuiButtonTextOptions {
  std::string text{};
  int underline = -1;
  std::function<void()> command{};
  KitOptions extra{};   // further button options
  std::string side = "left";  // where it is packed
};
// Creates a text button packed from the left (or its side), filling across. Returns the button.
std::string GuiButtonTextCreate(KitState& kit, const std::string& parent,
                                const GuiButtonTextOptions& options);

struct GuiButtonImageOptions {
  std::string file{};     // absolute path of the image
  std::string format{};   // "gif" by default for a name ending in ".gif"
  std::function<void()> command{};
  std::string balloon{};
  std::string side{};     // "right", anything else is left
  std::string text{};     // shown instead of an image that cannot be read, or of no file
};
// Creates an image button, packs it on its side, attaches the balloon and records it among
// the image buttons. Returns the button.
std::string GuiButtonImageCreate(KitState& kit, const std::string& parent,
                                 const GuiButtonImageOptions& options);
// Loads an image file as a photo image and returns its name (empty when it cannot be read).
std::string GuiPhotoLoad(KitState& kit, const std::string& file, const std::string& format = "");

// Shows another photo image on an image button (the logo's wait frames).
void GuiButtonImageSet(KitState& kit, const std::string& button, const std::string& image);
// Shows the image on the button, or the text when the image is empty.
void GuiButtonLabelSet(KitState& kit, const std::string& button, const std::string& image, const std::string& text);

void GuiButtonStateControl(KitState& kit, bool enable, bool textButtons,
                           const std::vector<std::string>& buttons);
void GuiButtonImageEnable(KitState& kit, const std::vector<std::string>& buttons);
void GuiButtonImageDisable(KitState& kit, const std::vector<std::string>& buttons);
void GuiButtonTextEnable(KitState& kit, const std::vector<std::string>& buttons);
void GuiButtonTextDisable(KitState& kit, const std::vector<std::string>& buttons);
bool GuiButtonEnabledQuery(KitState& kit, const std::string& button);

// Sets whether every image button takes the keyboard focus. Enabling first lets a chooser
// that has just closed finish its events (pauses and display updates).
void GuiButtonImageFocusControlAll(KitState& kit, bool enable);
