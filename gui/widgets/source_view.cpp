#include "source_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "find_bar.h"
#include "kit_command.h"
#include "scrolled.h"
#include "tcl_call.h"
#include "text_view.h"
#include "window.h"

// The one source view of the program.
struct KitSourceView {
  SourceViewWidgets w;
  std::string body;                 // the frame of the text, its scroll bars and find bar
  int lines = 0;                    // lines of the text shown (0 for a problem text)
  bool endsWithLineFeed = false;    // the text ends with a line feed
  int line = 0;                     // the highlighted line
  std::vector<SourceViewMark> marks;
  std::vector<std::string> gutterTags;  // the margin's mark tags, deleted on the next show
  std::function<void(int line)> openInEditor;
};

namespace {

constexpr const char* kLineTag = "srcLine";
constexpr const char* kLineColour = "#FFF3A0";

void Status(KitState& kit, KitSourceView& v, const std::string& text) {
  KitCall(kit, {v.w.status, "configure", "-text", text});
}

KitSourceView& ViewBuild(KitState& kit) {
  if (kit.sourceView) return *kit.sourceView;
  auto state = std::make_shared<KitSourceView>();
  KitSourceView& v = *state;
  v.w.window = GuiWindowTopLevelCreate(kit, {.title = "Source", .width = 900, .height = 640});
  GuiWindowCloseHandlerSet(kit, v.w.window, [&kit, &v] { GuiWindowShow(kit, v.w.window, false); });
  const std::string font = kit.style.tabDataText.empty() ? "TkFixedFont" : kit.style.tabDataText;

  const std::string top = KitWidgetName(kit, v.w.window, "top");
  KitCall(kit, {"frame", top});
  KitCall(kit, {"pack", top, "-side", "top", "-fill", "x"});
  v.w.location = KitWidgetName(kit, top, "location");
  KitCall(kit, {"label", v.w.location, "-anchor", "w", "-text", ""});
  KitCall(kit, {"pack", v.w.location, "-side", "left", "-fill", "x", "-expand", "1", "-padx", "4"});
  v.w.editorButton = KitWidgetName(kit, top, "editor");
  std::string open = KitCommandRegister(kit, [&v] {
    if (v.openInEditor) v.openInEditor(std::max(v.line, 1));
  });
  KitCall(kit, {"button", v.w.editorButton, "-text", "Open in Editor", "-command", open});

  v.w.status = KitWidgetName(kit, v.w.window, "status");
  KitCall(kit, {"label", v.w.status, "-anchor", "w", "-text", "", "-relief", "sunken"});
  KitCall(kit, {"pack", v.w.status, "-side", "bottom", "-fill", "x"});

  const std::string middle = KitWidgetName(kit, v.w.window, "middle");
  KitCall(kit, {"frame", middle});
  KitCall(kit, {"pack", middle, "-side", "top", "-fill", "both", "-expand", "1"});
  v.w.gutter = KitWidgetName(kit, middle, "gutter");
  KitCall(kit, {"text", v.w.gutter, "-width", "6", "-height", "30", "-font", font, "-wrap", "none",
                "-state", "disabled", "-takefocus", "0", "-cursor", "arrow", "-background", "#EEEEEE",
                "-foreground", "#777777", "-borderwidth", "0", "-highlightthickness", "0"});
  KitCall(kit, {"pack", v.w.gutter, "-side", "left", "-fill", "y"});
  v.body = KitWidgetName(kit, middle, "body");
  KitCall(kit, {"frame", v.body});
  KitCall(kit, {"pack", v.body, "-side", "left", "-fill", "both", "-expand", "1"});
  v.w.text = KitWidgetName(kit, v.body, "text");
  KitCall(kit, {"text", v.w.text, "-width", "90", "-height", "30", "-font", font, "-wrap", "none",
                "-state", "disabled", "-background", "white", "-borderwidth", "0", "-highlightthickness", "0"});
  KitScrollbarsAttach(kit, v.body, v.w.text, true);
  // The margin follows the text: the scroll bar's report moves it to the same top line.
  const std::string bars = KitCall(kit, {v.w.text, "cget", "-yscrollcommand"});
  const std::string gutter = v.w.gutter;
  const std::string follow = KitCommandRegister(kit, [&kit, bars, gutter](const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    KitCall(kit, {bars, args[0], args[1]});
    KitCall(kit, {gutter, "yview", "moveto", args[0]});
  });
  KitCall(kit, {v.w.text, "configure", "-yscrollcommand", follow});
  GuiTextWheelBind(kit, v.w.text);
  GuiMarkedTextAttach(kit, v.w.text, [](size_t) {});
  GuiFindBarAttach(kit, v.w.text, v.body, [&kit, &v](const std::string& text) { Status(kit, v, text); });
  for (const std::string& widget : {v.w.text, v.w.gutter}) {
    KitCall(kit, {widget, "tag", "configure", kLineTag, "-background", kLineColour});
  }
  GuiBind(kit, v.w.window, "<Key-F4>", [&kit] { GuiSourceViewMarkGo(kit, false); });
  GuiBind(kit, v.w.window, "<Shift-Key-F4>", [&kit] { GuiSourceViewMarkGo(kit, true); });
  const std::string text = v.w.text;
  GuiBind(kit, v.w.window, "<Control-Key-f>", [&kit, text] { GuiFindBarOpen(kit, text); });
  kit.sourceView = state;
  return v;
}

// The margin: line numbers, and for each mark its colour and hover text.
void GutterFill(KitState& kit, KitSourceView& v) {
  if (!v.gutterTags.empty()) {
    KitWords drop{v.w.gutter, "tag", "delete"};
    for (const std::string& tag : v.gutterTags) drop.emplace_back(tag);
    KitCall(kit, drop);
  }
  v.gutterTags.clear();
  int width = 0;
  std::string numbers = v.lines > 0 ? SourceViewGutterText(v.lines, width) : std::string();
  // As many lines as the text shows (a final line feed opens an empty last line there), so
  // that the same scroll fraction puts the same line at the top of both.
  if (v.endsWithLineFeed) numbers += '\n';
  KitCall(kit, {v.w.gutter, "configure", "-state", "normal"});
  KitCall(kit, {v.w.gutter, "delete", "1.0", "end"});
  KitCall(kit, {v.w.gutter, "insert", "end", numbers});
  KitCall(kit, {v.w.gutter, "configure", "-state", "disabled", "-width", std::max(width + 1, 2)});
  for (const SourceViewMark& mark : v.marks) {
    if (mark.line < 1 || mark.line > v.lines) continue;
    const std::string colourTag = "mark-" + mark.colour;
    if (std::find(v.gutterTags.begin(), v.gutterTags.end(), colourTag) == v.gutterTags.end()) {
      KitCall(kit, {v.w.gutter, "tag", "configure", colourTag, "-background", mark.colour, "-foreground", "white"});
      v.gutterTags.push_back(colourTag);
    }
    const std::string from = std::to_string(mark.line) + ".0";
    const std::string to = std::to_string(mark.line + 1) + ".0";
    const std::string hoverTag = "msg" + std::to_string(mark.line);
    KitCall(kit, {v.w.gutter, "tag", "add", colourTag, from, to});
    KitCall(kit, {v.w.gutter, "tag", "add", hoverTag, from, to});
    v.gutterTags.push_back(hoverTag);
    KitTry(kit, {"::tooltip::tooltip", v.w.gutter, "-tag", hoverTag, "--", mark.text});
  }
}

// Visible rows of the text: from its height once it has one, else its configured height.
int VisibleRows(KitState& kit, const KitSourceView& v) {
  KitUpdateIdle(kit);
  const int height = std::atoi(KitCall(kit, {"winfo", "height", v.w.text}).c_str());
  const std::string font = KitCall(kit, {v.w.text, "cget", "-font"});
  const int linespace = std::max(1, std::atoi(KitCall(kit, {"font", "metrics", font, "-linespace"}).c_str()));
  const int rows = height / linespace;
  return rows >= 3 ? rows : std::atoi(KitCall(kit, {v.w.text, "cget", "-height"}).c_str());
}

}  // namespace

std::string SourceViewGutterText(int lines, int& width) {
  width = static_cast<int>(std::to_string(std::max(lines, 1)).size());
  std::string out;
  out.reserve(static_cast<size_t>(lines) * static_cast<size_t>(width + 2));
  for (int n = 1; n <= lines; ++n) {
    const std::string number = std::to_string(n);
    out.append(static_cast<size_t>(width) - number.size(), ' ');
    out += number;
    out += " \n";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

int SourceViewTopLine(int line, int rows) { return std::max(1, line - std::max(rows, 1) / 2); }

void GuiSourceViewShow(KitState& kit, SourceViewContent content) {
  KitSourceView& v = ViewBuild(kit);
  GuiFindBarClose(kit, v.w.text);
  GuiWindowTitleSet(kit, v.w.window, content.title);
  KitCall(kit, {v.w.location, "configure", "-text", content.path});
  Status(kit, v, "");
  v.openInEditor = std::move(content.openInEditor);
  if (v.openInEditor)
    KitCall(kit, {"pack", v.w.editorButton, "-side", "right", "-padx", "4", "-pady", "2"});
  else
    KitCall(kit, {"pack", "forget", v.w.editorButton});
  for (const std::string& widget : {v.w.text, v.w.gutter}) KitCall(kit, {widget, "tag", "remove", kLineTag, "1.0", "end"});
  v.line = 0;
  if (!content.problem.empty()) {
    v.lines = 0;
    v.endsWithLineFeed = false;
    v.marks.clear();
    GuiMarkedTextSet(kit, v.w.text, SharedText(content.problem), {});
    Status(kit, v, content.problem);
  } else {
    GuiMarkedTextSet(kit, v.w.text, content.text, std::move(content.markup));
    v.lines = std::max(1, static_cast<int>(GuiMarkedTextLineCount(kit, v.w.text)));
    v.endsWithLineFeed = !content.text.empty() && content.text.str().back() == '\n';
    v.marks = std::move(content.marks);
  }
  GutterFill(kit, v);
  GuiWindowShow(kit, v.w.window, true);
  GuiWindowRaise(kit, v.w.window);
  if (v.lines > 0) GuiSourceViewLineGo(kit, content.line);
  KitCall(kit, {"focus", v.w.text});
}

SourceViewWidgets GuiSourceViewWidgetsGet(KitState& kit) { return kit.sourceView ? kit.sourceView->w : SourceViewWidgets{}; }

void GuiSourceViewLineGo(KitState& kit, int line) {
  if (!kit.sourceView || kit.sourceView->lines == 0) return;
  KitSourceView& v = *kit.sourceView;
  line = std::clamp(line, 1, v.lines);
  const std::string from = std::to_string(line) + ".0";
  const std::string to = std::to_string(line + 1) + ".0";
  for (const std::string& widget : {v.w.text, v.w.gutter}) {
    KitCall(kit, {widget, "tag", "remove", kLineTag, "1.0", "end"});
    KitCall(kit, {widget, "tag", "add", kLineTag, from, to});
  }
  v.line = line;
  const int rows = VisibleRows(kit, v);
  const std::string top = std::to_string(SourceViewTopLine(line, rows)) + ".0";
  KitCall(kit, {v.w.text, "yview", top});
  KitCall(kit, {v.w.gutter, "yview", top});
  KitCall(kit, {v.w.text, "mark", "set", "insert", from});
  GuiMarkedTextRealise(kit, v.w.text, line - rows, line + rows);
}

int GuiSourceViewLineGet(KitState& kit) { return kit.sourceView ? kit.sourceView->line : 0; }

bool GuiSourceViewMarkGo(KitState& kit, bool backwards) {
  if (!kit.sourceView || kit.sourceView->marks.empty()) return false;
  KitSourceView& v = *kit.sourceView;
  const auto& marks = v.marks;
  const SourceViewMark* target = nullptr;
  if (!backwards) {
    auto after = std::find_if(marks.begin(), marks.end(), [&](const SourceViewMark& m) { return m.line > v.line; });
    target = after != marks.end() ? &*after : &marks.front();
  } else {
    auto before = std::find_if(marks.rbegin(), marks.rend(), [&](const SourceViewMark& m) { return m.line < v.line; });
    target = before != marks.rend() ? &*before : &marks.back();
  }
  const std::string text = target->text;
  GuiSourceViewLineGo(kit, target->line);
  Status(kit, v, "Line " + std::to_string(target->line) + ": " + text.substr(0, text.find('\n')));
  return true;
}
