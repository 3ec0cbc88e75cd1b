// A fresh kit with its main window for each test.
#pragma once

#include <gtest/gtest.h>

#include "frame.h"
#include "kit_state.h"
#include "window.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiInit(kit, {.title = "Kelvane test", .width = 600, .height = 400, .tearoff = "false"});
  }
  // A frame packed into the main window, for widgets under test.
  std::string GuiFrameCreateForTest() {
    std::string frame = GuiFrameCreate(kit, ".");
    GuiPack(kit, frame, {{"-fill", "both"}, {"-expand", "1"}});
    return frame;
  }
  KitState kit;
};
