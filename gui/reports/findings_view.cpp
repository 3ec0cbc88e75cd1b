// The findings table's widgets: the switch, the table with its headings and groups, and the
// details pane (findings_view.h). The commands on the rows are in findings_commands.cpp.
#include "reports/findings_view.h"

#include <chrono>
#include <unordered_map>

#include "reports/report_context.h"
#include "reports/report_store.h"
#include "util/background_job.h"
#include "widgets/button.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/photo.h"
#include "widgets/setup_controls.h"
#include "widgets/tab_data.h"
#include "widgets/text_view.h"
#include "widgets/treeview.h"
#include "widgets/window.h"

namespace {

constexpr const char* kReport = "REPORT_ANALYSIS";
// The longest time rows go into the tree between two turns of the event loop.
constexpr std::chrono::milliseconds kSliceTime{30};
// From this many blocks on the rows are made on a worker thread; the window redraws every
// kTurnMs meanwhile.
constexpr std::size_t kWorkerBlocks = 150000;
constexpr int kTurnMs = 15;

struct ColumnLook {
  FindingColumn column;
  const char* id;
  const char* heading;
  int width;
  bool stretch;
};
// The tree column (#0) shows the class (and a group's name with its count); the others follow
// it. The file and the message start narrow and take whatever width the table has beyond the
// others (Tk widens stretching columns but never narrows them below their width), so that the
// message shows in a window of any size.
constexpr ColumnLook kColumns[] = {
    {FindingColumn::Class, "#0", "Class", 100, false}, {FindingColumn::Number, "number", "#", 45, false},
    {FindingColumn::File, "file", "File", 90, true},  {FindingColumn::Line, "line", "Line", 50, false},
    {FindingColumn::Unit, "unit", "Unit", 90, false}, {FindingColumn::Text, "text", "Message", 120, true},
};
constexpr const char* kGroupings[] = {"None", "File", "Message"};
constexpr const char* kMarkColours[] = {"#d00000", "#e08000", "#4169e1", "#00a000"};  // error, warning, FYI, new
constexpr const char* kMarkTags[] = {"error", "warning", "fyi", "new"};

FindingsView& View(const ReportContext& ctx) { return ctx.reports.findings; }

std::string RowId(int row) { return "r" + std::to_string(row); }
std::string GroupId(std::size_t group) { return "g" + std::to_string(group); }
std::string PlaceholderId(std::size_t group) { return "p" + std::to_string(group); }

// The row of a tree item ("r12"), or -1 for a group or nothing.
int RowOfId(const std::string& id) {
  if (id.size() < 2 || id[0] != 'r') return -1;
  return std::stoi(id.substr(1));
}

std::string HeadingText(const FindingsView& v, const ColumnLook& c) {
  std::string text = c.heading;
  if (v.sort.column == c.column) text += v.sort.descending ? " \u25BC" : " \u25B2";
  return text;
}

void HeadingsShow(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  for (const ColumnLook& c : kColumns) GuiTreeviewHeadingSet(ctx.kit, v.tree, c.id, HeadingText(v, c));
}

GuiTreeRow RowOf(const FindingsView& v, int i) {
  const Finding& r = v.findings.rows[i];
  const FindingFile* file = v.findings.FileOf(r);
  std::string mark(FindingClassWord(r.cls));
  if (r.isNew) mark += ", new";
  return {.id = RowId(i),
          .text = mark,
          .values = {std::to_string(r.number), file ? file->display : "", r.line > 0 ? std::to_string(r.line) : "",
                     r.unit, r.text},
          .tags = {r.isNew ? kMarkTags[3] : kMarkTags[static_cast<int>(r.cls)]}};
}

std::vector<std::string> RowIds(const std::vector<int>& rows) {
  std::vector<std::string> ids;
  ids.reserve(rows.size());
  for (int row : rows) ids.push_back(RowId(row));
  return ids;
}

// Long work on the tree with the window busy: a turn of the event loop whenever a slice's time
// has passed; false when something else refilled the tree meanwhile.
class BusyTurns {
 public:
  explicit BusyTurns(const ReportContext& ctx) : ctx_(ctx), generation_(View(ctx).fillGeneration) {}
  bool Turn() {
    if (std::chrono::steady_clock::now() - since_ < kSliceTime) return true;
    if (!busy_) busy_.emplace(ctx_.kit);
    GuiEventsTurn(ctx_.kit);
    since_ = std::chrono::steady_clock::now();
    return !ctx_.kit.destroyed && View(ctx_).fillGeneration == generation_;
  }

 private:
  const ReportContext& ctx_;
  unsigned generation_;
  std::optional<ReportBusy> busy_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

// Each row goes into the tree once, when it is first shown; a sort, a filter or a grouping
// then only puts the rows in their places. The rows not yet there are inserted with turns of
// the event loop between slices while the window is busy; false when something else refilled
// the tree meanwhile. New rows go under `parent`.
bool RowsEnsure(const ReportContext& ctx, const std::vector<int>& rows, const std::string& parent = "") {
  FindingsView& v = View(ctx);
  v.inserted.resize(v.findings.rows.size());
  BusyTurns turns(ctx);
  for (int row : rows) {
    if (v.inserted[row]) continue;
    if (!turns.Turn()) return false;
    GuiTreeviewInsert(ctx.kit, v.tree, parent, RowOf(v, row));
    v.inserted[row] = 1;
  }
  return true;
}

// Without a grouping: the next shown row goes to the end of the tree's rows.
void RowAppend(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  const int row = v.shown[v.fillNext++];
  if (v.inserted[row]) {
    GuiTreeviewMoveToEnd(ctx.kit, v.tree, "", RowId(row));
  } else {
    GuiTreeviewInsert(ctx.kit, v.tree, "", RowOf(v, row));
    v.inserted[row] = 1;
  }
}

// The shown rows after the first screenful, one slice per turn of the event loop: the table
// scrolls, selects and steps meanwhile; a new fill (sort, filter, grouping) ends this one.
void TailFill(const ReportContext& ctx, unsigned generation) {
  FindingsView& v = View(ctx);
  if (v.fillGeneration != generation || v.grouping != FindingGrouping::None) return;
  GuiTreeviewRowHeightFreeze(ctx.kit, v.tree);
  const auto start = std::chrono::steady_clock::now();
  while (v.fillNext < v.shown.size() && std::chrono::steady_clock::now() - start < kSliceTime)
    for (int i = 0; i < 64 && v.fillNext < v.shown.size(); ++i) RowAppend(ctx);
  if (v.fillNext < v.shown.size()) GuiAfterSchedule(ctx.kit, 0, [ctx, generation] { TailFill(ctx, generation); });
}

// The shown rows up to `position` in the tree now (a row selected before the fill got there).
void TailFillTo(const ReportContext& ctx, std::size_t position) {
  FindingsView& v = View(ctx);
  if (v.grouping != FindingGrouping::None) return;
  while (v.fillNext <= position && v.fillNext < v.shown.size()) RowAppend(ctx);
}

// A group's rows go into the tree when it is first opened; until then a placeholder row makes
// it one that opens.
void GroupFill(const ReportContext& ctx, std::size_t group) {
  FindingsView& v = View(ctx);
  if (group >= v.groups.size() || v.groupFilled[group]) return;
  GuiTreeviewRowHeightFreeze(ctx.kit, v.tree);
  if (!RowsEnsure(ctx, v.groups[group].rows, GroupId(group))) return;
  v.groupFilled[group] = 1;
  GuiTreeviewDelete(ctx.kit, v.tree, {PlaceholderId(group)});
  GuiTreeviewChildrenSet(ctx.kit, v.tree, GroupId(group), RowIds(v.groups[group].rows));
}

// The groups go, the rows they held stay in the tree for the next fill.
void GroupsForget(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  std::vector<std::string> ids;
  for (std::size_t g = 0; g < v.groups.size(); ++g) {
    if (v.groupFilled[g]) GuiTreeviewChildrenSet(ctx.kit, v.tree, GroupId(g), {});
    ids.push_back(GroupId(g));
  }
  GuiTreeviewDelete(ctx.kit, v.tree, ids);
  v.groups.clear();
  v.groupFilled.clear();
}

// "Shown 3 of 8" above the report or the table whenever the filter hides findings, counted
// from the triage's blocks (the rows are made only for the table).
void ShownLabelSet(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  const ReportTriage& t = ctx.reports.triage;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < t.blocks.size(); ++i)
    shown += MessageBlockShown(t.blocks[i], t.applied, i < t.changes.isNew.size() && t.changes.isNew[i]);
  GuiLabelSet(ctx.kit, v.shownLabel, FindingsShownText(shown, t.blocks.size()), "");
}

void DetailsShow(const ReportContext& ctx, int row);

// The class column widens to the longest group label and to a row's class word under a group
// (up to a third of the table's width), so that neither is cut short.
void TreeColumnFit(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  const bool grouped = !v.groups.empty();
  std::vector<GuiTreeText> texts{{"warning, new", grouped ? 1 : 0}};
  std::size_t longest = 0;
  for (std::size_t g = 1; g < v.groups.size(); ++g)
    if (v.groups[g].label.size() > v.groups[longest].label.size()) longest = g;
  if (grouped) texts.push_back({v.groups[longest].label, 0});
  GuiTreeviewTreeColumnFit(ctx.kit, v.tree, texts, kColumns[0].width);
}

// Puts `shown` into the tree: the rows, or the groups with their counts.
void TreeFill(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  ++v.fillGeneration;
  v.treeCurrent = true;
  GroupsForget(ctx);
  if (v.grouping == FindingGrouping::None) {
    // The first screenful now and the rest from the event loop, also for a sort: one reorder
    // of all the rows at once keeps the window from redrawing about twice as long.
    v.inserted.resize(v.findings.rows.size());
    const std::size_t first = std::min(v.firstRows, v.shown.size());
    const std::vector<int> head(v.shown.begin(), v.shown.begin() + static_cast<std::ptrdiff_t>(first));
    if (!RowsEnsure(ctx, head)) return;
    GuiTreeviewChildrenSet(ctx.kit, v.tree, "", RowIds(head));
    v.fillNext = first;
    if (first < v.shown.size()) {
      const unsigned generation = v.fillGeneration;
      GuiAfterSchedule(ctx.kit, 0, [ctx, generation] { TailFill(ctx, generation); });
    }
  } else {
    GuiTreeviewChildrenSet(ctx.kit, v.tree, "", {});
    v.groups = FindingsGroup(v.findings, v.shown, v.grouping);
    v.groupFilled.assign(v.groups.size(), 0);
    for (std::size_t g = 0; g < v.groups.size(); ++g) {
      // A file's group shows the file's whole name in the file column beside its own.
      GuiTreeviewInsert(ctx.kit, v.tree, "",
                        {.id = GroupId(g), .text = v.groups[g].label, .values = {"", v.groups[g].file}});
      GuiTreeviewInsert(ctx.kit, v.tree, GroupId(g), {.id = PlaceholderId(g)});
    }
  }
  TreeColumnFit(ctx);
  if (v.selected && std::find(v.shown.begin(), v.shown.end(), *v.selected) != v.shown.end()) {
    FindingsViewSelect(ctx, *v.selected);
  } else {
    DetailsShow(ctx, -1);
  }
}

std::string DetailsText(const ReportContext& ctx, int row) {
  const FindingsView& v = View(ctx);
  if (row < 0 || row >= static_cast<int>(v.findings.rows.size())) return "";
  const Finding& r = v.findings.rows[row];
  const auto& blocks = ctx.reports.triage.blocks;
  if (r.block >= static_cast<int>(blocks.size())) return "";
  const std::string_view content = ctx.reports[ReportId::Analysis].text.str();
  const FindingDetails d = FindingDetailsOf(content, blocks[r.block], r);
  std::string out = d.message;
  if (!d.source.empty()) out += "\n\n" + d.source + "\n" + d.pointer;
  if (const FindingFile* file = v.findings.FileOf(r))
    out += "\n\n" + file->path + ":" + std::to_string(r.line) + (r.unit.empty() ? "" : " (" + r.unit + ")");
  return out;
}

void DetailsShow(const ReportContext& ctx, int row) {
  FindingsView& v = View(ctx);
  if (v.details.empty()) return;
  GuiTextSet(ctx.kit, v.details, DetailsText(ctx, row));
  const bool located = row >= 0 && v.findings.FileOf(v.findings.rows[row]) != nullptr;
  GuiWidgetStateSet(ctx.kit, v.sourceButton, located);
  const bool editor = v.hooks.editorFound && v.hooks.editorFound();
  if (editor && !GuiPackedQuery(ctx.kit, v.editorButton)) GuiPack(ctx.kit, v.editorButton, {{"-side", "left"}});
  if (!editor && GuiPackedQuery(ctx.kit, v.editorButton)) GuiPackForget(ctx.kit, v.editorButton);
  GuiWidgetStateSet(ctx.kit, v.editorButton, located);
}

void TreeSelected(const ReportContext& ctx, const std::string& id) {
  FindingsView& v = View(ctx);
  const int row = RowOfId(id);
  if (row >= 0) v.selected = row;
  DetailsShow(ctx, row);
}

void TreeOpened(const ReportContext& ctx, const std::string& id) {
  if (id.size() > 1 && id[0] == 'g') GroupFill(ctx, static_cast<std::size_t>(std::stoul(id.substr(1))));
}

// Double-click and Return: a row opens its location, a group opens or closes.
void TreeActivate(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  const std::string id = GuiTreeviewFocus(ctx.kit, v.tree);
  if (const int row = RowOfId(id); row >= 0) {
    FindingsViewLocationOpen(ctx, row);
  } else if (!id.empty() && id[0] == 'g') {
    const bool open = !GuiTreeviewOpenQuery(ctx.kit, v.tree, id);
    if (open) TreeOpened(ctx, id);
    GuiTreeviewOpenSet(ctx.kit, v.tree, id, open);
  }
}

// The file column's whole path shows in a balloon over the row under the pointer (each row
// gets its text when the pointer first comes to it, not all of them up front).
void TipFollow(const ReportContext& ctx, int x, int y) {
  FindingsView& v = View(ctx);
  const std::string id = GuiTreeviewRowAt(ctx.kit, v.tree, x, y);
  const int row = RowOfId(id);
  if (row < 0 || row >= static_cast<int>(v.findings.rows.size())) return;
  if (const FindingFile* file = v.findings.FileOf(v.findings.rows[row]))
    GuiTreeviewRowBalloonSet(ctx.kit, v.tree, id, file->path);
}

void TreeBuild(const ReportContext& ctx, const std::string& parent) {
  FindingsView& v = View(ctx);
  GuiTreeviewOptions options{.treeHeading = kColumns[0].heading, .treeWidth = kColumns[0].width, .height = 12};
  for (const ColumnLook& c : kColumns)
    if (c.column != FindingColumn::Class) options.columns.push_back({c.id, c.heading, c.width, c.stretch});
  const GuiTreeview t = GuiTreeviewCreate(ctx.kit, parent, options);
  GuiPack(ctx.kit, t.frame, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});
  v.tree = t.tree;
  for (const ColumnLook& c : kColumns)
    GuiTreeviewHeadingCommand(ctx.kit, v.tree, c.id, [ctx, column = c.column] { FindingsViewSortClick(ctx, column); });
  for (int i = 0; i < 4; ++i) {
    v.marks.push_back(GuiPhotoSwatch(ctx.kit, kMarkColours[i], 10));
    GuiTreeviewTagConfigure(ctx.kit, v.tree, kMarkTags[i], {{"-image", v.marks.back()}});
  }
  GuiTreeviewSelectBind(ctx.kit, v.tree, [ctx](const std::string& id) { TreeSelected(ctx, id); });
  GuiTreeviewOpenBind(ctx.kit, v.tree, [ctx](const std::string& id) { TreeOpened(ctx, id); });
  for (const char* key : {"<Double-Button-1>", "<Key-Return>", "<Key-KP_Enter>"})
    GuiBind(ctx.kit, v.tree, key, [ctx] { TreeActivate(ctx); });
  GuiBindPointerAdd(ctx.kit, v.tree, {"<Motion>"}, [ctx](int x, int y) { TipFollow(ctx, x, y); });
  GuiBindPointerAdd(ctx.kit, v.tree, {"<Button-3>"}, [ctx](int x, int y) { FindingsViewMenuPopup(ctx, x, y); });
}

// Above the table: the grouping, Expand all and Collapse all, and how many rows show.
void ControlsBuild(const ReportContext& ctx, const std::string& parent) {
  FindingsView& v = View(ctx);
  const std::string row = GuiFrameCreate(ctx.kit, parent);
  GuiPack(ctx.kit, row, {{"-side", "top"}, {"-fill", "x"}});
  GuiPack(ctx.kit, GuiLabelCreate(ctx.kit, row, "Group by:"), {{"-side", "left"}});
  const std::string cell = GuiFrameCreate(ctx.kit, row);
  GuiPack(ctx.kit, cell, {{"-side", "left"}, {"-padx", "4"}});
  v.groupVar = KitVariableCreate(ctx.kit, kGroupings[static_cast<int>(v.grouping)]);
  v.groupBox = GuiDropdownCreate(ctx.kit, cell, {.entries = {std::begin(kGroupings), std::end(kGroupings)},
                                                 .variable = v.groupVar,
                                                 .command = [ctx] {
                                                   const std::string chosen = KitVariableGet(ctx.kit, View(ctx).groupVar);
                                                   for (int i = 0; i < 3; ++i)
                                                     if (chosen == kGroupings[i])
                                                       FindingsViewGroupingSet(ctx, static_cast<FindingGrouping>(i));
                                                 },
                                                 .width = 9});
  v.expandButton = GuiButtonTextCreate(ctx.kit, row, {.text = "Expand all", .command = [ctx] {
                                                        FindingsViewExpandAll(ctx, true);
                                                      }});
  v.collapseButton = GuiButtonTextCreate(ctx.kit, row, {.text = "Collapse all", .command = [ctx] {
                                                          FindingsViewExpandAll(ctx, false);
                                                        }});
}

// Below the table: the selected finding's whole message and quoted source, with its buttons.
void DetailsBuild(const ReportContext& ctx, const std::string& parent) {
  FindingsView& v = View(ctx);
  // Unwrapped, so that the pointer line stands under the quoted line's column.
  const GuiTextView d = GuiTextViewCreate(ctx.kit, parent, 7, {{"-font", "TkFixedFont"}, {"-wrap", "none"}});
  GuiPack(ctx.kit, d.frame, {{"-side", "top"}, {"-fill", "x"}});
  v.details = d.text;
  const std::string buttons = GuiFrameCreate(ctx.kit, parent);
  GuiPack(ctx.kit, buttons, {{"-side", "top"}, {"-fill", "x"}});
  v.sourceButton = GuiButtonTextCreate(ctx.kit, buttons, {.text = "View Source", .command = [ctx] {
                                                            if (View(ctx).selected)
                                                              FindingsViewSourceOpen(ctx, *View(ctx).selected);
                                                          }});
  v.editorButton = GuiButtonTextCreate(ctx.kit, buttons, {.text = "Open in Editor", .command = [ctx] {
                                                            if (View(ctx).selected)
                                                              FindingsViewLocationOpen(ctx, *View(ctx).selected);
                                                          }});
  GuiPackForget(ctx.kit, v.editorButton);
}

// The switch above the report and the table's frame (not packed until the table is chosen).
void ViewBuild(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  const std::string page = GuiTabDataPageGet(ctx.kit, kReport);
  const std::string frame = ctx.reports[ReportId::Analysis].view.frame;
  v.switchBar = GuiFrameCreate(ctx.kit, page);
  GuiPack(ctx.kit, v.switchBar, {{"-side", "top"}, {"-fill", "x"}, {"-before", frame}});
  GuiPack(ctx.kit, GuiLabelCreate(ctx.kit, v.switchBar, "Show:"), {{"-side", "left"}});
  v.modeVar = KitVariableCreate(ctx.kit, v.tableShown ? "table" : "report");
  const auto mode = [ctx] { FindingsViewModeSet(ctx, KitVariableGet(ctx.kit, View(ctx).modeVar) == "table"); };
  v.reportButton = GuiRadiobuttonCreate(ctx.kit, v.switchBar, {.text = "Report", .variable = v.modeVar,
                                                               .value = "report", .command = mode});
  v.tableButton = GuiRadiobuttonCreate(ctx.kit, v.switchBar, {.text = "Table", .variable = v.modeVar,
                                                              .value = "table", .command = mode});
  for (const std::string& b : {v.reportButton, v.tableButton}) GuiPack(ctx.kit, b, {{"-side", "left"}});
  v.shownLabel = GuiLabelCreate(ctx.kit, v.switchBar, "", {{"-anchor", "e"}});
  GuiPack(ctx.kit, v.shownLabel, {{"-side", "right"}, {"-padx", "6"}});
  v.table = GuiFrameCreate(ctx.kit, page);
  ControlsBuild(ctx, v.table);
  TreeBuild(ctx, v.table);
  DetailsBuild(ctx, v.table);
  FindingsViewMenuBuild(ctx);
  HeadingsShow(ctx);
}

// The findings of the blocks; a block's file is the one its location line links to.
Findings FindingsOfBlocks(std::string_view text, const std::vector<MessageBlock>& blocks,
                          const std::vector<char>& isNew, const std::unordered_map<int, std::uint32_t>& linkAt,
                          const std::vector<std::string>& linkFiles) {
  return FindingsBuild(text, blocks, isNew, [&](const MessageBlock& b) {
    auto found = linkAt.find(b.first);
    return found != linkAt.end() && found->second < linkFiles.size() ? linkFiles[found->second] : std::string();
  });
}

}  // namespace

void FindingsViewRowsMake(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  if (!v.stale) return;
  v.stale = false;
  v.selected.reset();
  if (!v.tree.empty()) {
    // The rows of the findings before go, shown or not.
    ++v.fillGeneration;
    GroupsForget(ctx);
    std::vector<int> inserted;
    for (std::size_t i = 0; i < v.inserted.size(); ++i)
      if (v.inserted[i]) inserted.push_back(static_cast<int>(i));
    GuiTreeviewDelete(ctx.kit, v.tree, RowIds(inserted));
    v.inserted.clear();
  }
  const ReportTriage& t = ctx.reports.triage;
  const ReportView& view = ctx.reports[ReportId::Analysis].view;
  const SharedText& text = ctx.reports[ReportId::Analysis].text;
  const bool current = !view.text.empty() && GuiMarkedTextGeneration(ctx.kit, view.text) == t.blocksGeneration;
  if (!current) {
    v.findings = {};
    return;
  }
  // A block's location line is the markup's link to its file: that link names the file whole.
  std::unordered_map<int, std::uint32_t> linkAt;
  for (const ReportLink& link : view.links) linkAt.try_emplace(link.line, link.file);
  if (t.blocks.size() < kWorkerBlocks) {
    v.findings = FindingsOfBlocks(text.str(), t.blocks, t.changes.isNew, linkAt, view.linkFiles);
    return;
  }
  // Many rows are made on a worker thread while the window, busy, keeps redrawing. The worker
  // works on values of its own: the text (shared, never changed in place), copies of the marks
  // and file names, and the blocks, which leave the triage for the time of the job (a busy
  // window takes no command that reads them) and come back after it.
  ReportBusy busy(ctx.kit);
  ReportTriage& triage = ctx.reports.triage;
  struct Input {
    SharedText text;
    std::vector<MessageBlock> blocks;
    std::vector<char> isNew;
    std::unordered_map<int, std::uint32_t> linkAt;
    std::vector<std::string> linkFiles;
  } in{text, std::move(triage.blocks), triage.changes.isNew, std::move(linkAt), view.linkFiles};
  Findings made;
  UtilBackgroundJob job([&in, &made](UtilBackgroundJob&) {
    made = FindingsOfBlocks(in.text.str(), in.blocks, in.isNew, in.linkAt, in.linkFiles);
  });
  job.Wait([&ctx] { GuiEventsTurn(ctx.kit); }, kTurnMs);
  triage.blocks = std::move(in.blocks);
  v.findings = std::move(made);
}

void FindingsViewShownMake(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  FindingsViewRowsMake(ctx);
  v.shown = FindingsShown(v.findings, FindingsOrder(v.findings, v.sort), ctx.reports.triage.applied);
}

void FindingsViewCreate(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  if (!v.switchBar.empty() || ctx.kit.reportNotebook.empty()) return;
  if (ctx.reports[ReportId::Analysis].view.frame.empty()) return;
  ViewBuild(ctx);
  if (v.tableShown) FindingsViewModeSet(ctx, true);
}

void FindingsViewUpdate(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  FindingsViewCreate(ctx);
  if (v.switchBar.empty()) return;
  // New blocks (a load, a clear): the rows are made again when next needed.
  const ReportTriage& t = ctx.reports.triage;
  const std::pair<const void*, unsigned> from{t.blocks.data(), t.blocksGeneration};
  if (from != v.madeFrom || t.blocks.size() != v.findings.rows.size()) v.stale = true;
  v.madeFrom = from;
  v.treeCurrent = false;
  ShownLabelSet(ctx);
  if (!v.tableShown) return;
  FindingsViewShownMake(ctx);
  TreeFill(ctx);
}

void FindingsViewModeSet(const ReportContext& ctx, bool table) {
  FindingsView& v = View(ctx);
  v.tableShown = table;
  if (v.switchBar.empty()) return;
  KitVariableSet(ctx.kit, v.modeVar, table ? "table" : "report");
  // The report stays in its place under the table, so the bars above it keep their order.
  const std::string frame = ctx.reports[ReportId::Analysis].view.frame;
  if (table) GuiCoverPlace(ctx.kit, v.table, frame);
  else GuiCoverRemove(ctx.kit, v.table);
  if (table && !v.treeCurrent) {
    FindingsViewShownMake(ctx);
    TreeFill(ctx);
  }
}

void FindingsViewSortClick(const ReportContext& ctx, FindingColumn column) {
  FindingsView& v = View(ctx);
  v.sort = v.sort.Clicked(column);
  HeadingsShow(ctx);
  FindingsViewShownMake(ctx);
  if (v.tableShown) TreeFill(ctx);
}

void FindingsViewGroupingSet(const ReportContext& ctx, FindingGrouping grouping) {
  FindingsView& v = View(ctx);
  v.grouping = grouping;
  if (!v.groupVar.empty()) KitVariableSet(ctx.kit, v.groupVar, kGroupings[static_cast<int>(grouping)]);
  if (v.tableShown) TreeFill(ctx);
}

void FindingsViewExpandAll(const ReportContext& ctx, bool open) {
  FindingsView& v = View(ctx);
  // The groups' rows group by group, with the window redrawing between slices, then the
  // groups opened at once: a redraw walks the rows of the open groups, so the window redraws
  // quickly while the closed ones fill. (The row height is fixed while the tree holds few
  // rows: a change of it later redraws them all.)
  GuiTreeviewRowHeightFreeze(ctx.kit, v.tree);
  if (open) {
    BusyTurns turns(ctx);
    for (std::size_t g = 0; g < v.groups.size(); ++g) {
      if (!turns.Turn()) return;
      GroupFill(ctx, g);
    }
  }
  for (std::size_t g = 0; g < v.groups.size(); ++g) GuiTreeviewOpenSet(ctx.kit, v.tree, GroupId(g), open);
}

bool FindingsViewFilling(const FindingsView& v) {
  return v.treeCurrent && v.grouping == FindingGrouping::None && v.fillNext < v.shown.size();
}

void FindingsViewSelect(const ReportContext& ctx, int row) {
  FindingsView& v = View(ctx);
  v.selected = row;
  if (!v.tableShown || v.tree.empty()) return;
  for (std::size_t g = 0; g < v.groups.size(); ++g) {
    const auto& rows = v.groups[g].rows;
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) continue;
    GroupFill(ctx, g);
    GuiTreeviewOpenSet(ctx.kit, v.tree, GroupId(g), true);
  }
  if (FindingsViewFilling(v)) {
    const auto at = std::find(v.shown.begin(), v.shown.end(), row);
    if (at != v.shown.end()) TailFillTo(ctx, static_cast<std::size_t>(at - v.shown.begin()));
  }
  // A row the tree does not hold (a fill cut short) is not selected there.
  if (row >= 0 && static_cast<std::size_t>(row) < v.inserted.size() && v.inserted[row])
    GuiTreeviewSelect(ctx.kit, v.tree, RowId(row));
  DetailsShow(ctx, row);
}
