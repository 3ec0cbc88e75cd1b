// What the report store's routines work on: references to the store's own state, the widget
// kit, the layout, the diagnostics, the system, the ports and the main window's choosers,
// and what they read of the open project and the editor catalogue. gui/bind makes it over
// the application's state; routines that take it are tested with exactly what they use.
#pragma once

#include <map>
#include <string>

#include "project/project_session.h"
#include "project/project_store.h"
#include "project/settings_state.h"
#include "reports/report_store.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/sys.h"
#include "util/window_slots.h"
#include "widgets/kit_state.h"

struct ReportContext {
  ReportState& reports;
  KitState& kit;
  const Layout& layout;
  Diag& diag;
  Sys& sys;                  // the machine's memory, for the views' budget
  const Ports& ports;
  const WindowSlots& window;  // the save chooser and the image buttons' focus
  // The project record and its source file list: the load's editor check and the triage's
  // lists of messages write to the record, through ProjectSettingSet (the setup screen follows).
  ProjectStore& project;
  const ProjectSession& session;    // the open project's name and file
  const EditorCatalogue& editors;  // the editors the links may open
};

// Whether the report is on: it has no check box, or its check box's project key is "1".
bool AppReportEnabledQuery(const ReportContext& ctx, const std::string& key);
bool AppReportEnabledQuery(const ReportContext& ctx, ReportId id);

// Views (report_views.cpp). The views are the text widgets the main window made, by report key.
void AppReportWindowViewportCreate(const ReportContext& ctx, const std::map<std::string, std::string>& views);
std::string AppReportWindowViewportGet(const ReportContext& ctx, const std::string& key);
void AppReportWindowClearAll(const ReportContext& ctx);
// After a stopped run the previous run's reports are shown again: the tab of each report with
// a text says so (" - previous run") until a load or a clear of the views, which calls
// AppReportPreviousRunUnmark first. True when a report was marked.
bool AppReportPreviousRunMark(const ReportContext& ctx);
void AppReportPreviousRunUnmark(const ReportContext& ctx);
bool AppReportPreviousRunQuery(const ReportContext& ctx);
void AppReportWindowBackgroundSetAll(const ReportContext& ctx, const std::string& colour = "gray");
void AppReportWindowDisableAll(const ReportContext& ctx);
void AppReportWindowStateUpdate(const ReportContext& ctx);
void AppReportWindowColorUpdate(const ReportContext& ctx);

// Which files a save may replace or delete (report_guard.cpp).
// Records the file at the path as the report of that key, as written just now.
void ReportWrittenRecord(const ReportContext& ctx, const std::string& key, const std::string& path);
// The path names a file of the project's source list.
bool ReportSourceFileQuery(const ReportContext& ctx, const std::string& path);
// The path names a file in one of the project's include directories (relative ones are taken
// from the project file's directory).
bool ReportIncludeDirQuery(const ReportContext& ctx, const std::string& path);
// The existing regular file at the path is the report of that key as the store saves it:
// written by the store in this program run and unchanged since, or recognised by its text.
bool ReportFileOwnQuery(const ReportContext& ctx, const std::string& key, const std::string& path);
// A report may be written to the path: nothing is there, or an empty regular file, or the
// store's own report file; never a file of the source list.
bool ReportTargetWritableQuery(const ReportContext& ctx, const std::string& key, const std::string& path);
// A disabled report's file may be deleted: the store's own report file, neither in the source
// list nor in an include directory.
bool ReportTargetDeletableQuery(const ReportContext& ctx, const std::string& key, const std::string& path);
