// A fresh kit with its main window for each test.
#pragma once

#include <gtest/gtest.h>

#include "kit_state.h"
#include "window.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiInit(kit, {.title = "Kelvane test", .width = 600, .height = 400, .tearoff = "false"});
  }
  KitState kit;
};
