// The main window's states as data. Each control that the states set is registered where it
// is built (MainWindowState::controls) with its group and the states in which it is on; a
// state sets every control of the groups it covers: on when the control lists the state, off
// otherwise, and leaves the other groups as they are.
#pragma once

#include <initializer_list>
#include <string>

// The fixed states of the window (the rows of its state table).
enum class WindowState : unsigned {
  Initial,           // no project open
  FileListNonempty,  // the file list holds files
  FileListEmpty,     // the file list is empty
  ProjectOpen,       // a project is open (the file list's state follows)
  ProjectNew,        // a project was created or opened: the Reports menu off until reports load
  Nonfunctional,     // after a failed run and while start-up builds the window: only Exit
  NonfunctionalAll,  // an external chooser or a run waits: nothing
};

// A set of states, written as a list: {WindowState::Initial, WindowState::ProjectOpen}.
class WindowStateSet {
 public:
  constexpr WindowStateSet() = default;
  constexpr WindowStateSet(std::initializer_list<WindowState> states) {
    for (WindowState state : states) bits_ |= Bit(state);
  }
  constexpr bool contains(WindowState state) const { return (bits_ & Bit(state)) != 0; }

 private:
  static constexpr unsigned Bit(WindowState state) { return 1u << static_cast<unsigned>(state); }
  unsigned bits_ = 0;
};

// The groups of controls, by the states that set them.
enum class ControlGroup {
  None,            // set by no state (the Help menu, the Stop entry)
  ProjectEntries,  // the Project menu's entries but Recent Projects
  RecentProjects,  // the Recent Projects submenu's entry: the initial state leaves it as it is
  FileControls,    // the File menu, the text buttons, Run > Go and the analyze button
  ReportEntries,   // the Reports menu's three submenus
  ProjectButtons,  // the New, Open, Save and Help image buttons
  ReportTabs,      // every report page
  SetupTabs,       // every setup tab and its check boxes
};

// The states that set a group's controls.
constexpr WindowStateSet WindowStatesSetting(ControlGroup group) {
  using S = WindowState;
  switch (group) {
    case ControlGroup::None:
      return {};
    case ControlGroup::ProjectEntries:
    case ControlGroup::ProjectButtons:
    case ControlGroup::SetupTabs:
      return {S::Initial, S::ProjectOpen, S::Nonfunctional, S::NonfunctionalAll};
    case ControlGroup::RecentProjects:
      return {S::ProjectOpen, S::Nonfunctional, S::NonfunctionalAll};
    case ControlGroup::FileControls:
      return {S::Initial, S::FileListNonempty, S::FileListEmpty, S::Nonfunctional, S::NonfunctionalAll};
    case ControlGroup::ReportEntries:
      return {S::Initial, S::ProjectNew, S::Nonfunctional, S::NonfunctionalAll};
    case ControlGroup::ReportTabs:
      return {S::Initial, S::Nonfunctional, S::NonfunctionalAll};
  }
  return {};
}

enum class ControlKind { MenuEntry, ImageButton, TextButton, ReportTabs, SetupTabs };

// One control that the states set, as it was built.
struct WindowControl {
  ControlKind kind;
  ControlGroup group;
  WindowStateSet on;     // the states in which it is on
  std::string menu{};    // a menu entry's menu by name ("Project", "File", "Action", "Report")
  std::string widget{};  // the entry's menu widget, or the button
  std::string label{};   // the entry's label
};
