/*
 * Keeps a set of named report pages inside one notebook, with the notebook's path and the
 * name-to-page map held in the kit state. GuiTabDataCreate has to come first, then
 * GuiTabDataFrameCreate registers each page and hands back a frame that a viewport can be built
 * in. Later calls that take a report name look it up in that map and panic on a name that was not
 * registered, while raising by character goes by the tab labels instead.
 */
#include "tab_data.h"

#include "base/text_case.h"
#include "frame.h"
#include "notebook.h"
#include "scrolled.h"
#include "text_view.h"
#include "util/constants.h"
#include "util/diag.h"

namespace {

// Returns a reference into the kit's map, not a copy. The tag is the calling function's name, so
// the panic message tells which call got the unknown name.
const std::string& PageOf(KitState& kit, const std::string& name, const char* tag) {
  auto found = kit.reportPageWidgets.find(name);
  if (found == kit.reportPageWidgets.end()) UtilPanic(std::string(tag) + ": " + name);
  return found->second;
}

}  // namespace

void GuiTabDataCreate(KitState& kit, const std::string& parent) {
  if (parent.empty()) UtilPanic("");
  kit.reportNotebook = GuiNotebookCreate(kit, parent, {.stem = "reports", .style = "Reports.TNotebook"});
  GuiNotebookTabFontSet(kit, "Reports.TNotebook", kit.style.tabDataLabels);
}

std::string GuiTabDataFrameCreate(KitState& kit, const std::string& name, const std::string& label) {
  if (kit.reportNotebook.empty()) UtilPanic("GuiTabDataFrameCreate");
  std::string page = GuiNotebookPageAdd(kit, kit.reportNotebook, label, 0);
  kit.reportPageNames.insert(name);
  // Registering a name again makes it point to the newer page.
  kit.reportPageWidgets[name] = page;
  std::string frame = GuiFrameCreate(kit, page);
  GuiPack(kit, frame, {{"-fill", "both"}, {"-expand", "1"}});
  return frame;
}

std::string GuiTabDataViewportCreate(KitState& kit, const std::string& frame, const std::string& font) {
  std::string text = KitWidgetName(kit, frame, "viewport");
  std::string useFont = font.empty() ? kit.style.tabDataText : font;
  // A disabled Tk text ignores inserts and deletes from the program too, so whoever fills it must
  // set the state to normal first.
  KitWords create{"text", text, "-relief", "sunken", "-background", "gray", "-width", "100",
                  "-height", "10", "-insertbackground", "#FFFFFF", "-highlightbackground", "blue",
                  "-wrap", "none", "-state", "disabled"};
  // With neither an argument nor a style font, the option is left out and Tk's default font
  // applies.
  if (!useFont.empty()) KitWordsAppend(create, {{"-font", useFont}});
  KitCall(kit, create);
  KitScrollbarsAttach(kit, frame, text, true);
  GuiTextWheelBind(kit, text);
  return text;
}

void GuiTabDataColorSetAll(KitState& kit, const std::vector<std::string>& views, const std::string& colour) {
  for (const auto& [name, tk] : GuiToTkColorMap) {
    if (name != colour) continue;
    for (const auto& view : views)
      KitCall(kit, {view, "configure", "-foreground", std::string(tk)});
  }
}

void GuiTabDataPageControl(KitState& kit, bool enable, const std::vector<std::string>& names) {
  if (names.empty()) UtilPanic("GuiTabDataPageControl");
  // Names are handled one by one, so a panic on a bad name comes after the pages before it have
  // already changed.
  for (const auto& name : names) {
    if (name.empty()) UtilPanic("GuiTabDataPageControl");
    GuiNotebookPageStateSet(kit, kit.reportNotebook, PageOf(kit, name, "GuiTabDataPageControl"), enable);
  }
}

bool GuiTabDataPageEnabledQuery(KitState& kit, const std::string& name) {
  return GuiNotebookPageEnabledQuery(kit, kit.reportNotebook, PageOf(kit, name, "GuiTabDataPageEnabledQuery"));
}

void GuiTabDataSetFocus(KitState& kit, const std::string& name) {
  if (name.empty()) UtilPanic("GuiTabDataSetFocus");
  GuiNotebookPageSelect(kit, kit.reportNotebook, PageOf(kit, name, "GuiTabDataSetFocus"), true);
}

std::string GuiTabDataCurrent(KitState& kit) {
  std::string page = GuiNotebookPageCurrent(kit, kit.reportNotebook);
  // The map runs from name to widget, so finding the name takes a walk through the entries.
  for (const auto& [name, widget] : kit.reportPageWidgets)
    if (widget == page) return name;
  return "";
}

void GuiTabDataPack(KitState& kit) {
  if (kit.reportNotebook.empty()) UtilPanic("GuiTabDataPack");
  GuiPack(kit, kit.reportNotebook, {{"-fill", "both"}, {"-expand", "1"}, {"-side", "top"}});
}

void GuiTabDataRaiseByChar(KitState& kit, char c) {
  if (kit.reportNotebook.empty()) return;
  // Only the wanted character is lowered here; the comparison counts on KitNotebookUnderlinedChar
  // giving lower case.
  const char wanted = TextLower(c);
  for (const auto& page : GuiNotebookPages(kit, kit.reportNotebook)) {
    if (KitNotebookUnderlinedChar(kit, kit.reportNotebook, page) != wanted) continue;
    GuiNotebookPageSelect(kit, kit.reportNotebook, page, true);
    break;
  }
  // Runs even when no page matched, and pending event handlers may run before this returns.
  KitUpdate(kit);
}

// The digit is matched against underlined characters, not tab positions: RaiseWindow3 raises the
// page with an underlined "3", wherever it stands.
void RaiseWindow1(KitState& kit) { GuiTabDataRaiseByChar(kit, '1'); }
void RaiseWindow2(KitState& kit) { GuiTabDataRaiseByChar(kit, '2'); }
void RaiseWindow3(KitState& kit) { GuiTabDataRaiseByChar(kit, '3'); }
void RaiseWindow4(KitState& kit) { GuiTabDataRaiseByChar(kit, '4'); }
void RaiseWindow5(KitState& kit) { GuiTabDataRaiseByChar(kit, '5'); }
void RaiseWindow6(KitState& kit) { GuiTabDataRaiseByChar(kit, '6'); }
void RaiseWindow7(KitState& kit) { GuiTabDataRaiseByChar(kit, '7'); }

std::string GuiTabDataLabelGet(KitState& kit, const std::string& name) {
  return GuiNotebookPageLabelGet(kit, kit.reportNotebook, PageOf(kit, name, "GuiTabDataLabelGet"));
}

void GuiTabDataLabelSet(KitState& kit, const std::string& name, const std::string& label) {
  // Only the text changes. The tab's underline index stays, so a new label can change the
  // character that GuiTabDataRaiseByChar finds.
  KitCall(kit, {kit.reportNotebook, "tab", PageOf(kit, name, "GuiTabDataLabelSet"), "-text", label});
}

std::string GuiTabDataPageGet(KitState& kit, const std::string& name) {
  return PageOf(kit, name, "GuiTabDataPageGet");
}
