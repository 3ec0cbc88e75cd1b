// The report store: the catalogue of reports, the current text of each report, where the
// report files live, the read-only views that show them, their links, and the commands that
// load, save and print reports.
//
// Links are kept per view as records in C++ (one per link, with its "lnk" + five-digit
// identity); a view applies Tk tags only to the lines the user can see and to more as it
// scrolls, so loading and clearing large reports costs little more than inserting the text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/text/report_markup.h"

struct App;

// One link of a view. Its tag name is "lnk" + `number` in five digits.
struct ReportLinkRecord {
  int number = 0;
  int line = 0;           // 1-based line of the view
  int from = 0, to = 0;   // byte columns [from, to) within the line
  std::string file;       // empty: coloured only, no click
  std::string targetLine;
  std::string colour;     // "red" when empty
};

// The markup of one view, kept in C++ and realised lazily on the lines in view.
struct ReportViewMarkup {
  std::vector<ReportTagStyle> styles;
  std::vector<ReportSpan> spans;            // sorted by line
  std::vector<ReportLinkRecord> links;      // sorted by line
  std::vector<int> lineStarts;              // byte offset of each line in the text (0-based)
  std::vector<bool> realised;               // per line: tags already applied
  std::vector<int> linkTagsApplied;         // link numbers whose tag exists in the view
};

// One report view: the Tk text widget, its page, its markup and its find bar.
struct ReportView {
  std::string key;
  std::string text;        // the text widget's path
  std::string frame;       // the page frame holding it
  ReportViewMarkup markup;
  std::string findBar;     // the find bar's frame, empty until first opened
};

struct ReportState {
  // Catalogue stores, filled by AppReportInit.
  std::map<std::string, std::string> ReportMaster;
  std::map<std::string, std::string> ReportExten;
  std::map<std::string, std::string> ReportLabel;
  std::map<std::string, std::string> ReportBox;
  std::map<std::string, std::string> ReportText;
  std::map<std::string, std::string> ReportPath;     // Save-As paths, kept across projects
  std::vector<std::string> OrderedReportKeys;
  std::map<std::string, ReportView> ReportViewport;  // report key -> view

  std::string RptBase;
  std::string ReportSaveAllBase;
  int NumLinks = 0;
  std::vector<CtreeEntry> ctree;
  std::map<std::string, std::string> Inclist;
  std::vector<UseLinkEntry> useLinks;
  bool initialised = false;

  // Slots filled by the binding code until the run helper's routines are linked in.
  std::function<void(const std::string& file, const std::string& line)> editorLineOpen;
  std::function<void(const std::string& text)> printFile;
  // Called when reports have been loaded (the Reports menu follows it).
  std::function<void()> reportsLoaded;
  // Locate... button of the editor location entry (enable/disable), from the setup screen.
  std::function<void(bool enable)> editorLocateControl;
};

// Catalogue and base.
void AppReportInit(App& app);
void AppReportKeyCheck(App& app, const std::string& tag, const std::string& key, bool allowmeta = false);
std::vector<std::string> AppReportKeyListGet(App& app);
std::string AppReportBoxKeyGet(App& app, const std::string& key);
bool AppReportEnabledQuery(App& app, const std::string& key);
void AppReportPathSet(App& app, bool useProject);
void AppReportPurgeAll(App& app);
std::string& AppReportTextRefGet(App& app, const std::string& key);

// Views.
void AppReportWindowViewportCreate(App& app);
std::string AppReportWindowViewportGet(App& app, const std::string& key);
void AppReportWindowClearAll(App& app);
void AppReportWindowBackgroundSetAll(App& app, const std::string& colour = "gray");
void AppReportWindowDisableAll(App& app);
void AppReportWindowStateUpdate(App& app);
void AppReportWindowColorUpdate(App& app);

// Loading.
void AppReportLoadOne(App& app, const std::string& key, bool generate);
void AppReportLoadAll(App& app, bool generate = true);
// Empties ctree and sets NumLinks to 0 (start of an analysis run).
void AppReportLinksReset(App& app);

// Links: one record per link, tagged in the view when its line is shown. Columns are bytes.
int BRASK_LinkCreate(App& app, const std::string& key, int line, int from, int to,
                     const std::string& file, const std::string& targetLine,
                     const std::string& colour = "");

// Saving and printing.
void AppReportSaveOne(App& app, const std::string& key, const std::string& path);
void AppReportSaveAll(App& app, const std::string& dir, const std::string& base);
void AppReportHighLevelPrint(App& app, const std::string& key);
void AppReportHighLevelSave(App& app, const std::string& key);
void AppReportHighLevelSaveAs(App& app, const std::string& key);
void AppReportHighLevelSaveAll(App& app);
void AppReportHighLevelSaveAllAs(App& app);

// Cleans a text file in place: carriage returns out, runs of blank lines cut to one.
void RemoveTripleNewlines(App& app, const std::string& path);
// The cleaning rule on a text.
std::string RemoveTripleNewlinesText(const std::string& text);

// The use hierarchy's report copy with its link list, written at the end of a run: wraps the
// text library's routine with the store's state (signature follows that routine).
// void AppReportUseWrite(App& app, ...);
