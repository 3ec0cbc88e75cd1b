/*
 * Creates labels and places them: packed at the top, put in a grid with the tab look and a
 * balloon, or left for the caller to place. Caller options are appended after the defaults, and Tk
 * lets the last of a repeated option win, so the caller can override them.
 */
#include "label.h"

#include "balloon.h"
#include "util/diag.h"

KitOptions KitTabTextLook(const KitState& kit) {
  KitOptions look;
  // An empty font is left out, so that Tk's own default applies.
  if (!kit.style.tabText.empty()) look.push_back({"-font", kit.style.tabText});
  look.push_back({"-foreground", kit.style.tabFGColor});
  return look;
}

std::string GuiLabelCreateAttachTop(KitState& kit, const std::string& parent,
                                    const GuiLabelTopOptions& options) {
  // A top label without text counts as a programming error; the other label functions accept an
  // empty text.
  if (options.text.empty()) UtilPanic("GuiLabelCreateAttachTop");
  std::string label = KitWidgetName(kit, parent, "label");
  KitWords create{"label", label, "-text", options.text, "-justify",
                  options.justify.empty() ? "left" : options.justify};
  if (!options.foreground.empty()) KitWordsAppend(create, {{"-foreground", options.foreground}});
  KitCall(kit, create);
  KitWords pack{"pack", label, "-side", "top", "-ipadx", "15", "-ipady", "2"};
  // Coming last, a caller's "-side" replaces the "top" above.
  KitWordsAppend(pack, options.pack);
  KitCall(kit, pack);
  return label;
}

std::string GuiLabelCreateAttachLeft(KitState& kit, const std::string& parent,
                                     const GuiLabelLeftOptions& options) {
  std::string label = KitWidgetName(kit, parent, "label");
  KitWords create{"label", label, "-text", options.text};
  KitWordsAppend(create, KitTabTextLook(kit));
  // Has to follow the tab look, so that a font or colour given for this label wins.
  KitWordsAppend(create, options.label);
  KitCall(kit, create);
  KitWords grid{"grid", label};
  KitWordsAppend(grid, options.grid);
  KitCall(kit, grid);
  GuiBalloonAttach(kit, kit.helpBalloon, label, options.balloon);
  return label;
}

std::string GuiLabelCreate(KitState& kit, const std::string& parent, const std::string& text,
                           const KitOptions& options) {
  std::string label = KitWidgetName(kit, parent, "label");
  KitWords create{"label", label, "-text", text};
  KitWordsAppend(create, options);
  KitCall(kit, create);
  return label;
}

void GuiLabelSet(KitState& kit, const std::string& label, const std::string& text,
                 const std::string& foreground) {
  KitWords configure{label, "configure", "-text", text};
  // An empty colour leaves the label's present one unchanged instead of resetting it.
  if (!foreground.empty()) KitWordsAppend(configure, {{"-foreground", foreground}});
  KitCall(kit, configure);
}
