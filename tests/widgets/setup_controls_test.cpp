/*
 * Checks the setup controls: checkboxes, dropdowns, labelled entries and listboxes. Controls are
 * tied to Tcl variables by name, so a test works the widget through Tk and then reads the
 * variable, or sets a state through a helper and reads the widget's options. Listbox tests follow
 * the selection through enabling, disabling and scrolling. The last test runs a table of wrong
 * calls and compares the exact error texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gui_test_support.h"
#include "kit_fixture.h"
#include "listbox.h"
#include "setup_controls.h"
#include "tcl_call.h"
#include "util/diag.h"

class SetupControlsTest : public KitTest {};

TEST_F(SetupControlsTest, ControlsEditTheirVariablesAndTakeTheTabLook) {
  std::string frame = GuiFrameCreateForTest();
  std::string flag = KitVariableCreate(kit, "0");
  std::string box = GuiCheckboxCreate(kit, frame, {.text = "Warnings", .variable = flag});
  GuiCheckboxAttachLeft(kit, {box});
  EXPECT_EQ(TkGet(kit, box, "-foreground"), "blue");
  // Invoking a checkbutton toggles it as a click would, turning the variable from "0" to "1".
  TkRun(kit, {box, "invoke"});
  EXPECT_EQ(KitVariableGet(kit, flag), "1");

  std::string choice = KitVariableCreate(kit, "Red");
  std::string drop = GuiDropdownCreate(kit, frame, {.entries = {"Black", "Red", "Blue"}, .variable = choice});
  EXPECT_EQ(TkGet(kit, drop, "-state"), "readonly");
  // The index counts from zero, so 2 picks "Blue" and writes it to the variable, replacing "Red".
  TkRun(kit, {drop, "current", "2"});
  EXPECT_EQ(KitVariableGet(kit, choice), "Blue");

  // The value holds a variable reference and a command in Tcl syntax; it must still be unchanged
  // after both entries are built.
  std::string path = KitVariableCreate(kit, "$HOME/[inc]");
  std::string button;
  // Passing a pointer for the button gets its widget path back. The second entry asks for none and
  // gives "None" in place of a created variable.
  GuiTextEntryLabelAboveCreate(kit, frame, {.text = "Include", .textvariable = path, .button = &button});
  EXPECT_EQ(TkRun(kit, {"winfo", "class", button}), "Button");
  GuiTextEntryLabelAboveCreate(kit, frame, {.text = "Heading", .textvariable = "None"});
  EXPECT_EQ(KitVariableGet(kit, path), "$HOME/[inc]");
}

TEST_F(SetupControlsTest, ListboxControlSwitchesLookAndSelection) {
  std::string listbox = GuiListboxCreate(kit, GuiFrameCreateForTest(), {.entries = {"ANSI77", "CRAY", "SUN"}});
  // Switching on also selects row 1; switching off below both greys the list and drops that
  // selection.
  GuiListboxControl(kit, listbox, true, 1);
  EXPECT_EQ(TkGet(kit, listbox, "-background"), "white");
  EXPECT_EQ(TkGet(kit, listbox, "-selectmode"), "multiple");
  EXPECT_EQ(GuiListboxSelection(kit, listbox), std::vector<int>{1});
  GuiListboxControl(kit, listbox, false);
  EXPECT_EQ(TkGet(kit, listbox, "-background"), "lightgray");
  EXPECT_TRUE(GuiListboxSelection(kit, listbox).empty());
}

TEST_F(SetupControlsTest, DisabledListboxRefusesClicksButTakesTheProgramsSelection) {
  std::string listbox = GuiListboxCreate(kit, GuiFrameCreateForTest(), {.entries = {"ANSI77", "CRAY", "SUN"}});
  GuiListboxStateSet(kit, listbox, true);
  // Selected while enabled, so that the empty result after disabling shows the selection being
  // cleared.
  GuiListboxSelectionAdd(kit, listbox, 2);
  GuiListboxStateSet(kit, listbox, false);
  EXPECT_TRUE(GuiListboxSelection(kit, listbox).empty());
  EXPECT_EQ(TkGet(kit, listbox, "-background"), "lightgray");

  // Tk ignores selection changes on a disabled listbox, as the direct command on the next line
  // shows. The helper must get past that and leave the state "disabled" again, or clicks would
  // start to work.
  GuiListboxSelectionAdd(kit, listbox, 1);
  TkRun(kit, {listbox, "selection", "set", "0"});  // what a click asks for
  EXPECT_EQ(GuiListboxSelection(kit, listbox), std::vector<int>{1});
  EXPECT_EQ(TkGet(kit, listbox, "-state"), "disabled");
  GuiListboxSelectionClear(kit, listbox);
  EXPECT_TRUE(GuiListboxSelection(kit, listbox).empty());
  EXPECT_EQ(TkGet(kit, listbox, "-state"), "disabled");
}

TEST_F(SetupControlsTest, ListboxRowAtFindsTheVisibleRowUnderThePointer) {
  std::string frame = GuiFrameCreateForTest();
  std::string empty = GuiListboxCreate(kit, frame);
  std::string listbox =
      GuiListboxCreate(kit, frame, {.height = 2, .entries = {"a.f90", "b.f90", "c.f90", "d.f90"}});
  // Row positions are known only once Tk has laid the widgets out, so pending updates are handled
  // before asking for them.
  KitUpdate(kit);
  EXPECT_FALSE(GuiListboxRowAt(kit, empty, 5));
  auto first = GuiListboxRowAt(kit, listbox, 0);
  // With a height of 2, rows 0 and 1 of the four show. A position far below the list is answered
  // with row 1, the last one visible, not with row 3.
  auto below = GuiListboxRowAt(kit, listbox, 1000);  // the last row shown
  // An assertion, because the lines below dereference both results.
  ASSERT_TRUE(first && below);
  EXPECT_EQ(first->index, 0);
  EXPECT_GT(first->height, 0);
  EXPECT_EQ(below->index, 1);
  EXPECT_GE(below->top, first->top + first->height);
  TkRun(kit, {listbox, "yview", "2"});
  KitUpdate(kit);
  // The position is measured from the visible top while the index counts from the first entry, so
  // after scrolling by two rows position 0 gives index 2.
  auto scrolled = GuiListboxRowAt(kit, listbox, 0);
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(scrolled->index, 2);
}

TEST_F(SetupControlsTest, MisuseIsAnInternalError) {
  std::string frame = GuiFrameCreateForTest();
  // Stays empty: a missing map gives error 1 and a map without the key gives error 2.
  std::map<std::string, std::string> boxes;
  const struct {
    // Wrapped in functions so that each wrong call runs inside the try block below and not while
    // the table is built. The texts are compared whole, including the line break that some have
    // after the colon.
    std::function<void()> call;
    std::string text;
  } cases[] = {
      {[&] { GuiCheckboxCreate(kit, frame, {.text = "x", .projkey = "OPT_BOX_XREF"}); }, "Internal error: GuiCheckboxCreate"},
      {[&] { GuiCheckboxStateSetByKey(kit, true, nullptr, {"XREF"}); }, "Internal error:\nGuiCheckboxStateSetByKey-1"},
      {[&] { GuiCheckboxStateSetByKey(kit, true, &boxes, {"XREF"}); }, "Internal error:\nGuiCheckboxStateSetByKey-2: XREF"},
      {[&] { GuiCheckboxAttachLeft(kit, {}); }, "Internal error: GuiCheckboxAttachLeft-1"},
      {[&] { GuiDropdownCreate(kit, frame, {.entries = {"a"}, .variable = "::nope"}); }, "Internal error: GuiDropdownCreate-1"},
      {[&] { GuiDropdownCreate(kit, frame, {.entries = {"a", ""}, .variable = KitVariableCreate(kit, "a")}); },
       "Internal error: GuiDropdownCreate-2"},
      {[&] { GuiTextEntryLabelOnLeftCreate(kit, frame, {.text = "x", .textvariable = "::nope"}); },
       "Internal error:\nGuiTextEntryLabelOnLeftCreate"},
      {[&] { GuiListboxControl(kit, "", true); }, "Internal error: GuiListboxControl"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no internal error: " << c.text;
    } catch (const UtilFatal& fatal) {
      EXPECT_EQ(fatal.text(), c.text);
    }
  }
}
