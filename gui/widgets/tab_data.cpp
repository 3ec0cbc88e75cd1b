#include "tab_data.h"

#include <cctype>
#include <cstdlib>

#include "frame.h"
#include "scrolled.h"
#include "text_view.h"
#include "util/constants.h"
#include "util/diag.h"

namespace {

const std::string& PageOf(KitState& kit, const std::string& name, const char* tag) {
  auto found = kit.reportPageWidgets.find(name);
  if (found == kit.reportPageWidgets.end()) UtilPanic(std::string(tag) + ": " + name);
  return found->second;
}

}  // namespace

// Every notebook of the window gets tabs with little padding and no margin at the ends of
// the tab row: the setup notebook then needs no more width than the 45-character file list
// above it, and the six report tabs fit side by side in the space that leaves.
void KitNotebookTabsCompact(KitState& kit) {
  KitCall(kit, {"ttk::style", "configure", "TNotebook.Tab", "-padding", "2 1"});
  KitCall(kit, {"ttk::style", "configure", "TNotebook", "-tabmargins", "0 5 0 0"});
}

void GuiTabDataCreate(KitState& kit, const std::string& parent) {
  if (parent.empty()) UtilPanic("");
  KitNotebookTabsCompact(kit);
  kit.reportNotebook = KitWidgetName(kit, parent, "reports");
  KitCall(kit, {"ttk::notebook", kit.reportNotebook, "-style", "Reports.TNotebook"});
  if (!kit.style.tabDataLabels.empty())
    KitCall(kit, {"ttk::style", "configure", "Reports.TNotebook.Tab", "-font", kit.style.tabDataLabels});
}

std::string GuiTabDataFrameCreate(KitState& kit, const std::string& name, const std::string& label) {
  if (kit.reportNotebook.empty()) UtilPanic("GuiTabDataFrameCreate");
  std::string page = KitWidgetName(kit, kit.reportNotebook, "page");
  KitCall(kit, {"frame", page});
  KitCall(kit, {kit.reportNotebook, "add", page, "-text", label, "-underline", "0"});
  kit.reportPageNames.insert(name);
  kit.reportPageWidgets[name] = page;
  std::string frame = GuiFrameCreate(kit, page);
  GuiPack(kit, frame, {{"-fill", "both"}, {"-expand", "1"}});
  return frame;
}

std::string GuiTabDataViewportCreate(KitState& kit, const std::string& frame, const std::string& font) {
  std::string text = KitWidgetName(kit, frame, "viewport");
  std::string useFont = font.empty() ? kit.style.tabDataText : font;
  KitWords create{"text", text, "-relief", "sunken", "-background", "gray", "-width", "100",
                  "-height", "10", "-insertbackground", "#FFFFFF", "-highlightbackground", "blue",
                  "-wrap", "none", "-state", "disabled"};
  if (!useFont.empty()) KitWordsAppend(create, {{"-font", useFont}});
  KitCall(kit, create);
  KitScrollbarsAttach(kit, frame, text, true);
  GuiTextWheelBind(kit, text);
  kit.reportViewports.push_back(text);
  return text;
}

void GuiTabDataColorSetAll(KitState& kit, const std::string& colour) {
  for (const auto& [name, tk] : GuiToTkColorMap) {
    if (name != colour) continue;
    for (const auto& viewport : kit.reportViewports)
      KitCall(kit, {viewport, "configure", "-foreground", std::string(tk)});
  }
}

void GuiTabDataPageControl(KitState& kit, bool enable, const std::vector<std::string>& names) {
  if (names.empty()) UtilPanic("GuiTabDataPageControl");
  for (const auto& name : names) {
    if (name.empty()) UtilPanic("GuiTabDataPageControl");
    KitCall(kit, {kit.reportNotebook, "tab", PageOf(kit, name, "GuiTabDataPageControl"), "-state",
                  enable ? "normal" : "disabled", "-underline", "0"});
  }
}

bool GuiTabDataPageEnabledQuery(KitState& kit, const std::string& name) {
  return KitCall(kit, {kit.reportNotebook, "tab", PageOf(kit, name, "GuiTabDataPageEnabledQuery"),
                       "-state"}) == "normal";
}

void GuiTabDataSetFocus(KitState& kit, const std::string& name) {
  if (name.empty()) UtilPanic("GuiTabDataSetFocus");
  KitTry(kit, {kit.reportNotebook, "select", PageOf(kit, name, "GuiTabDataSetFocus")});
}

std::string GuiTabDataCurrent(KitState& kit) {
  std::string page = KitCall(kit, {kit.reportNotebook, "select"});
  for (const auto& [name, widget] : kit.reportPageWidgets)
    if (widget == page) return name;
  return "";
}

void GuiTabDataPack(KitState& kit) {
  if (kit.reportNotebook.empty()) UtilPanic("GuiTabDataPack");
  GuiPack(kit, kit.reportNotebook, {{"-fill", "both"}, {"-expand", "1"}, {"-side", "top"}});
}

char KitNotebookUnderlinedChar(KitState& kit, const std::string& notebook, const std::string& page) {
  std::string label = KitCall(kit, {notebook, "tab", page, "-text"});
  int underline = std::atoi(KitCall(kit, {notebook, "tab", page, "-underline"}).c_str());
  if (underline < 0 || static_cast<size_t>(underline) >= label.size()) return '\0';
  return static_cast<char>(std::tolower(static_cast<unsigned char>(label[underline])));
}

void GuiTabDataRaiseByChar(KitState& kit, char c) {
  if (kit.reportNotebook.empty()) return;
  char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& page : KitListSplit(kit, KitCall(kit, {kit.reportNotebook, "tabs"}))) {
    if (KitNotebookUnderlinedChar(kit, kit.reportNotebook, page) != wanted) continue;
    KitTry(kit, {kit.reportNotebook, "select", page});
    break;
  }
  KitUpdate(kit);
}

void RaiseWindow1(KitState& kit) { GuiTabDataRaiseByChar(kit, '1'); }
void RaiseWindow2(KitState& kit) { GuiTabDataRaiseByChar(kit, '2'); }
void RaiseWindow3(KitState& kit) { GuiTabDataRaiseByChar(kit, '3'); }
void RaiseWindow4(KitState& kit) { GuiTabDataRaiseByChar(kit, '4'); }
void RaiseWindow5(KitState& kit) { GuiTabDataRaiseByChar(kit, '5'); }
void RaiseWindow6(KitState& kit) { GuiTabDataRaiseByChar(kit, '6'); }
void RaiseWindow7(KitState& kit) { GuiTabDataRaiseByChar(kit, '7'); }
