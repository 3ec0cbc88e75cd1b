// Pointer events over a text view in the running window, for the report tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "widgets/tcl_call.h"

// Moves the pointer over a text index of a view, then sends `event` there, settling after each.
inline void ViewPointAt(KitState& kit, const std::string& view, const std::string& index, const std::string& event) {
  TkRun(kit, {view, "see", index});
  TkSettle(kit);
  std::vector<std::string> box = KitListSplit(kit, TkRun(kit, {view, "bbox", index}));
  ASSERT_EQ(box.size(), 4u);
  std::string x = std::to_string(std::stoi(box[0]) + 2), y = std::to_string(std::stoi(box[1]) + 2);
  // The pointer moves there first: Tk finds the tags under it on motion.
  for (const std::string& e : {std::string("<Motion>"), event}) {
    TkRun(kit, {"event", "generate", view, e, "-x", x, "-y", y});
    TkSettle(kit);
  }
}
