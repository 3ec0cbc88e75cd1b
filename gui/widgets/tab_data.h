// The report notebook: one page per report, each with a read-only text viewport.
#pragma once

#include <string>
#include <vector>

#include "kit_state.h"
#include "tcl_call.h"

void GuiTabDataCreate(KitState& kit, const std::string& parent);
// Adds a page (its label from `label`) and returns the frame that fills it.
std::string GuiTabDataFrameCreate(KitState& kit, const std::string& name, const std::string& label);
// A scrolled read-only text in the frame; returns the text widget.
std::string GuiTabDataViewportCreate(KitState& kit, const std::string& frame,
                                     const std::string& font = "");
// The text colour of the views for a colour name of the settings ("Red", "Blue", ...); a name
// without a colour changes nothing.
void GuiTabDataColorSetAll(KitState& kit, const std::vector<std::string>& views, const std::string& colour);
void GuiTabDataPageControl(KitState& kit, bool enable, const std::vector<std::string>& names);
bool GuiTabDataPageEnabledQuery(KitState& kit, const std::string& name);
void GuiTabDataSetFocus(KitState& kit, const std::string& name);
// The name of the page in front (empty when none).
std::string GuiTabDataCurrent(KitState& kit);
void GuiTabDataPack(KitState& kit);
// Raises the first page whose underlined label character is `c` (ignoring case).
void GuiTabDataRaiseByChar(KitState& kit, char c);
void RaiseWindow1(KitState& kit);
void RaiseWindow2(KitState& kit);
void RaiseWindow3(KitState& kit);
void RaiseWindow4(KitState& kit);
void RaiseWindow5(KitState& kit);
void RaiseWindow6(KitState& kit);
void RaiseWindow7(KitState& kit);
// The label of a report page's tab, and a new one for it.
std::string GuiTabDataLabelGet(KitState& kit, const std::string& name);
void GuiTabDataLabelSet(KitState& kit, const std::string& name, const std::string& label);
// The report page (the notebook's page widget) of a report.
std::string GuiTabDataPageGet(KitState& kit, const std::string& name);
