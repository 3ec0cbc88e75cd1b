/*
 * Creates Tk buttons, packs them into their parent and changes their state by building Tcl command
 * words and running them through the kit. Callbacks are first registered as Tcl commands, whose
 * names go into the button's -command option. Image buttons are also recorded in the kit state,
 * and GuiButtonImageFocusControlAll later walks that list. The enable and disable functions are
 * thin fronts for GuiButtonStateControl.
 */
#include "button.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "balloon.h"
#include "base/text_case.h"
#include "kit_command.h"
#include "util/diag.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

std::string GuiButtonTextCreate(KitState& kit, const std::string& parent,
                                const GuiButtonTextOptions& options) {
  std::string button = KitWidgetName(kit, parent, "button");
  KitWords create{"button", button, "-text", options.text, "-borderwidth", "2",
                  "-activeforeground", kit.style.fgButton, "-activebackground",
                  kit.style.bgButton, "-width", kit.style.windows ? "8" : "7"};
  if (!kit.style.textButtons.empty()) KitWordsAppend(create, {{"-font", kit.style.textButtons}});
  // A negative index means no underlined character; 0 underlines the first one.
  if (options.underline >= 0) KitWordsAppend(create, {{"-underline", std::to_string(options.underline)}});
  if (options.command) KitWordsAppend(create, {{"-command", KitCommandRegister(kit, options.command)}});
  // The caller's options come last because Tk applies options in order, so they override the look
  // set above.
  KitWordsAppend(create, options.extra);
  KitCall(kit, create);
  KitCall(kit, {"pack", button, "-side", options.side, "-fill", "x", "-expand", "0"});
  return button;
}

std::string GuiPhotoLoad(KitState& kit, const std::string& file, const std::string& format) {
  std::string image;
  KitWords create{"image", "create", "photo", "-file", file};
  if (!format.empty()) KitWordsAppend(create, {{"-format", format}});
  // A file that cannot be read gives an empty name instead of an error, which lets
  // GuiButtonImageCreate fall back to text.
  if (!KitTry(kit, create, &image)) return "";
  return image;
}

std::string GuiButtonImageCreate(KitState& kit, const std::string& parent,
                                 const GuiButtonImageOptions& options) {
  std::string image;
  // A button with a text and no file skips loading. With neither, the empty path fails the check
  // below and panics, so one of the two must be given.
  if (!options.file.empty() || options.text.empty()) {
    if (options.file.empty() || options.file.front() != '/') UtilPanic("GuiButtonImageCreate-1");
    std::string format = options.format;
    // The name is compared in lower case, so "/x/LOGO.GIF" also gets the gif format. A name with
    // another ending needs an explicit format, or the next check panics.
    if (format.empty() && EndsWith(TextLowerCopy(options.file), ".gif")) format = "gif";
    if (format.empty()) UtilPanic("GuiButtonImageCreate-2");
    image = GuiPhotoLoad(kit, options.file, format);
  }
  std::string button = KitWidgetName(kit, parent, "image");
  KitWords create{"button", button};
  if (!image.empty()) {
    KitWordsAppend(create, {{"-image", image}});
  } else {
    // Without a usable image the button shows its text, or the balloon text when it has none, so
    // that it can still be recognised.
    KitWordsAppend(create, {{"-text", options.text.empty() ? options.balloon : options.text}});
  }
  if (options.command) KitWordsAppend(create, {{"-command", KitCommandRegister(kit, options.command)}});
  KitCall(kit, create);
  bool right = options.side == "right";
  KitCall(kit, {"pack", button, "-side", right ? "right" : "left", "-anchor", right ? "e" : "w"});
  GuiBalloonAttach(kit, kit.helpBalloon, button, options.balloon);
  // The record is what lets GuiButtonImageFocusControlAll reach this button later.
  kit.imageButtons.push_back(button);
  return button;
}

void GuiButtonImageSet(KitState& kit, const std::string& button, const std::string& image) {
  KitCall(kit, {button, "configure", "-image", image});
}

void GuiButtonLabelSet(KitState& kit, const std::string& button, const std::string& image, const std::string& text) {
  KitCall(kit, {button, "configure", "-image", image, "-text", text});
}

void GuiButtonStateControl(KitState& kit, bool enable, bool textButtons,
                           const std::vector<std::string>& buttons) {
  for (const auto& button : buttons) {
    KitWords words{button, "configure", "-state", enable ? "normal" : "disabled"};
    // Text buttons also change their foreground, black when enabled and grey when disabled; image
    // buttons change their state alone.
    if (textButtons) KitWordsAppend(words, {{"-foreground", enable ? "black" : "grey"}});
    KitCall(kit, words);
  }
}

void GuiButtonImageEnable(KitState& kit, const std::vector<std::string>& buttons) {
  GuiButtonStateControl(kit, true, false, buttons);
}
void GuiButtonImageDisable(KitState& kit, const std::vector<std::string>& buttons) {
  GuiButtonStateControl(kit, false, false, buttons);
}
void GuiButtonTextEnable(KitState& kit, const std::vector<std::string>& buttons) {
  GuiButtonStateControl(kit, true, true, buttons);
}
void GuiButtonTextDisable(KitState& kit, const std::vector<std::string>& buttons) {
  GuiButtonStateControl(kit, false, true, buttons);
}

bool GuiButtonEnabledQuery(KitState& kit, const std::string& button) {
  // Tk also has the state "active", for a button under the pointer, so the test is against
  // "disabled" and not for "normal".
  return KitCall(kit, {button, "cget", "-state"}) != "disabled";
}

void GuiButtonImageFocusControlAll(KitState& kit, bool enable) {
  if (enable) {
    // The pauses add up to 320 ms, six of 50 and two of 10, and block the calling thread. Events
    // are handled only in the three updates, after the first 300 ms.
    for (int i = 0; i < 6; ++i) Pause(50);
    KitUpdate(kit);
    Pause(10);
    KitUpdate(kit);
    Pause(10);
    KitUpdate(kit);
  }
  for (const auto& button : kit.imageButtons)
    KitCall(kit, {button, "configure", "-takefocus", enable ? "1" : "0"});
}
