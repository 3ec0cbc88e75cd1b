// The labels of the main window's menus, entries and buttons, in one table: the window builds
// its controls from it, its states find them through what was built (window_states.h), and
// the help pages' test holds the menu paths that the pages quote to it. The per-report
// entries of the Reports submenus take the report catalogue's tab labels.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "util/constants.h"

enum class WindowLabelId : std::size_t {
  MenuProject, MenuFile, MenuRun, MenuReports, MenuHelp,
  ProjectNew, ProjectOpen, ProjectClose, ProjectSave, ProjectSaveAs, ProjectImportBuild, ProjectRecent,
  ProjectExit,
  FileAdd, FileAddFolder, FileRemove, FileSelectAll, FileDeselectAll,
  RunGo, RunStop,
  ReportsSave, ReportsSaveAs, ReportsPrint, ReportsMerged, ReportsAll, ReportsExportFindings,
  HelpIndex, HelpGuiManual, HelpAppManual, HelpContact, HelpHomepage, HelpAbout,
  ButtonAddFile, ButtonRemoveFile, ButtonSelectAll, ButtonDeselectAll,
  ImageNew, ImageOpen, ImageSave, ImageAnalyze, ImageHelp,
  Count
};

struct WindowLabel {
  WindowLabelId id;
  // Where it sits: "" for a menu of the menu bar, the menu's path for an entry ("Project",
  // "Reports > Save"; the Reports submenus share their last two entries), "buttons" for the
  // row below the file list, "toolbar" for an image button (its label is the text shown
  // without images).
  std::string_view place;
  std::string_view label;
  int underline = -1;  // -1: none
  std::string_view balloon = {};
};

inline constexpr std::array<WindowLabel, static_cast<std::size_t>(WindowLabelId::Count)> kWindowLabels = {{
    {WindowLabelId::MenuProject, "", "Project", 0},
    {WindowLabelId::MenuFile, "", "File", 0},
    {WindowLabelId::MenuRun, "", "Run", 1},
    {WindowLabelId::MenuReports, "", "Reports", 5},
    {WindowLabelId::MenuHelp, "", "Help", 0},
    {WindowLabelId::ProjectNew, "Project", "New", 0},
    {WindowLabelId::ProjectOpen, "Project", "Open", 0},
    {WindowLabelId::ProjectClose, "Project", "Close", 0},
    {WindowLabelId::ProjectSave, "Project", "Save", 0},
    {WindowLabelId::ProjectSaveAs, "Project", "Save As...", 5},
    {WindowLabelId::ProjectImportBuild, "Project", "Import Build...", 0},
    {WindowLabelId::ProjectRecent, "Project", "Recent Projects"},
    {WindowLabelId::ProjectExit, "Project", "Exit", 1},
    {WindowLabelId::FileAdd, "File", "Add File", 7},
    {WindowLabelId::FileAddFolder, "File", "Add Folder...", 5},
    {WindowLabelId::FileRemove, "File", "Remove File", 4},
    {WindowLabelId::FileSelectAll, "File", "Select All", 7},
    {WindowLabelId::FileDeselectAll, "File", "Deselect All", 0},
    {WindowLabelId::RunGo, "Run", AnalyzerActionLabel, 0},
    {WindowLabelId::RunStop, "Run", AnalyzerStopLabel, 0},
    {WindowLabelId::ReportsSave, "Reports", "Save"},
    {WindowLabelId::ReportsSaveAs, "Reports", "Save As"},
    {WindowLabelId::ReportsPrint, "Reports", "Print"},
    {WindowLabelId::ReportsMerged, "Reports > Save", "Merged Report"},
    {WindowLabelId::ReportsAll, "Reports > Save", "All Reports"},
    {WindowLabelId::ReportsExportFindings, "Reports", "Export Findings..."},
    {WindowLabelId::HelpIndex, "Help", "Contents and Index", 0},
    {WindowLabelId::HelpGuiManual, "Help", "Open GUI Manual", 5},
    {WindowLabelId::HelpAppManual, "Help", "Open Kelvane Manual", 5},
    {WindowLabelId::HelpContact, "Help", "Email Tarrowin", 0},
    {WindowLabelId::HelpHomepage, "Help", "Tarrowin web page", 9},
    {WindowLabelId::HelpAbout, "Help", "About Kelvane", 0},
    {WindowLabelId::ButtonAddFile, "buttons", "Add File", 7},
    {WindowLabelId::ButtonRemoveFile, "buttons", "Remove File", 4},
    {WindowLabelId::ButtonSelectAll, "buttons", "Select All", 7},
    {WindowLabelId::ButtonDeselectAll, "buttons", "Deselect All", 0},
    {WindowLabelId::ImageNew, "toolbar", "New", -1, "New Project"},
    {WindowLabelId::ImageOpen, "toolbar", "Open", -1, "Open Project"},
    {WindowLabelId::ImageSave, "toolbar", "Save", -1, "Save Project"},
    {WindowLabelId::ImageAnalyze, "toolbar", AnalyzerActionLabel, -1, AnalyzerActionBalloon},
    {WindowLabelId::ImageHelp, "toolbar", "Help", -1, "Help"},
}};

constexpr const WindowLabel& WindowLabelGet(WindowLabelId id) { return kWindowLabels[static_cast<std::size_t>(id)]; }

namespace window_labels_check {
constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < kWindowLabels.size(); ++i)
    if (static_cast<std::size_t>(kWindowLabels[i].id) != i) return false;
  return true;
}
static_assert(InIdOrder(), "kWindowLabels holds its rows in the order of WindowLabelId");
// The entries that name the product or its maker name them as the constants do.
static_assert(WindowLabelGet(WindowLabelId::HelpAppManual).label.find(ProgName) == 5);
static_assert(WindowLabelGet(WindowLabelId::HelpAbout).label.find(ProgName) == 6);
static_assert(WindowLabelGet(WindowLabelId::HelpContact).label.find(CompanyNameShort) == 6);
static_assert(WindowLabelGet(WindowLabelId::HelpHomepage).label.starts_with(CompanyNameShort));
static_assert(static_cast<std::size_t>(WindowLabelGet(WindowLabelId::HelpHomepage).underline) ==
              CompanyNameShort.size() + 1);
}  // namespace window_labels_check

// The names by which the states and the menu add operations know the five menus of the menu
// bar, with their labels.
struct WindowMenu {
  std::string_view name;
  WindowLabelId title;
};
inline constexpr std::array<WindowMenu, 5> kWindowMenus = {{{"Project", WindowLabelId::MenuProject},
                                                            {"File", WindowLabelId::MenuFile},
                                                            {"Action", WindowLabelId::MenuRun},
                                                            {"Report", WindowLabelId::MenuReports},
                                                            {"Help", WindowLabelId::MenuHelp}}};
