// Labels: the message label of dialogs and the about box (attached at the top) and the
// labels of the setup tabs (placed in their parent's grid).
#pragma once

#include <string>

#include "kit_state.h"
#include "tcl_call.h"

struct GuiLabelTopOptions {
  std::string text{};
  std::string foreground{};
  std::string justify{};   // "left" when empty
  KitOptions pack{};       // further packing options (-anchor, ...)
};
// Creates a label with only the text, foreground and justification, packed at the top with
// 15 pixels of internal padding across and 2 down. Returns the label.
std::string GuiLabelCreateAttachTop(KitState& kit, const std::string& parent,
                                    const GuiLabelTopOptions& options);

struct GuiLabelLeftOptions {
  std::string text{};
  std::string balloon{};
  KitOptions grid = {{"-sticky", "w"}};
  KitOptions label{};      // further label options
};
// Creates a label in the setup-tab font and colour, placed in the parent's grid.
std::string GuiLabelCreateAttachLeft(KitState& kit, const std::string& parent,
                                     const GuiLabelLeftOptions& options);

// A plain label with the given options (anchor, justification, width, relief, ...), placed
// by the caller; and the change of its text and colour.
std::string GuiLabelCreate(KitState& kit, const std::string& parent, const std::string& text,
                           const KitOptions& options = {});
void GuiLabelSet(KitState& kit, const std::string& label, const std::string& text,
                 const std::string& foreground = "");

// Options of a widget in the setup-tab look: font FontID_TabText and colour TabFGColor.
KitOptions KitTabTextLook(const KitState& kit);
