/*
 * Grids a widget with scroll bars that come and go with its content. The link runs both ways: a
 * bar's -command moves the widget's view, and the widget's scroll command reports the visible part
 * back, which decides whether the bar is gridded.
 */
#include "scrolled.h"

#include <cstdlib>

#include "kit_command.h"
#include "tcl_call.h"

namespace {

// The scroll command of one direction: shows the bar while part of the content is hidden.
std::string ScrollCommand(KitState& kit, const std::string& bar, const KitOptions& place) {
  // The callback outlives this call, so it copies the bar and its placement but refers to the kit,
  // which must outlive it.
  return KitCommandRegister(kit, [&kit, bar, place](const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    double first = std::atof(args[0].c_str());
    double last = std::atof(args[1].c_str());
    // The two fractions bound the visible part: "0 1" shows everything, "0.25 0.75" hides a
    // quarter at each end.
    bool needed = first > 0.0 || last < 1.0;
    bool shown = KitCall(kit, {"winfo", "manager", bar}) == "grid";
    if (needed && !shown) {
      KitWords grid{"grid", bar};
      KitWordsAppend(grid, place);
      KitCall(kit, grid);
    } else if (!needed && shown) {
      KitCall(kit, {"grid", "remove", bar});
    }
    // Set even while hidden, so the bar is right when it reappears.
    KitCall(kit, {bar, "set", args[0], args[1]});
  });
}

}  // namespace

void KitScrollbarsAttach(KitState& kit, const std::string& frame, const std::string& widget,
                         bool horizontal) {
  KitCall(kit, {"grid", widget, "-row", "0", "-column", "0", "-sticky", "nsew", "-in", frame});
  KitCall(kit, {"grid", "rowconfigure", frame, "0", "-weight", "1"});
  KitCall(kit, {"grid", "columnconfigure", frame, "0", "-weight", "1"});
  std::string vbar = KitWidgetName(kit, frame, "yscroll");
  KitCall(kit, {"scrollbar", vbar, "-orient", "vertical", "-command",
                KitWord(std::vector<std::string>{widget, "yview"})});
  KitCall(kit, {widget, "configure", "-yscrollcommand",
                ScrollCommand(kit, vbar, {{"-row", "0"}, {"-column", "1"}, {"-sticky", "ns"}})});
  if (!horizontal) return;
  std::string hbar = KitWidgetName(kit, frame, "xscroll");
  KitCall(kit, {"scrollbar", hbar, "-orient", "horizontal", "-command",
                KitWord(std::vector<std::string>{widget, "xview"})});
  KitCall(kit, {widget, "configure", "-xscrollcommand",
                ScrollCommand(kit, hbar, {{"-row", "1"}, {"-column", "0"}, {"-sticky", "ew"}})});
}
