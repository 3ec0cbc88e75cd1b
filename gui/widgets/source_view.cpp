#include "source_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "find_bar.h"
#include "base/text_lines.h"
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
  int line = 0;                     // the highlighted line
  std::vector<SourceViewMark> marks;
  std::vector<std::string> tips;    // per mark: the text its balloon shows
  std::string font;                 // the font of text and margin
  std::string bars;                 // the scroll bars' own scroll command of the text
  // What the margin was last drawn for (lines on screen, their place, the highlighted line,
  // the width; empty: nothing): the text's scroll reports come also when nothing moved.
  std::string gutterDrawn;
  std::function<void(int line)> openInEditor;
};

namespace {

constexpr const char* kLineTag = "srcLine";
constexpr const char* kLineColour = "#FFF3A0";

void GutterDraw(KitState& kit, KitSourceView& v);

void Status(KitState& kit, KitSourceView& v, const std::string& text) {
  KitCall(kit, {v.w.status, "configure", "-text", text});
}

KitSourceView& ViewBuild(KitState& kit) {
  if (kit.sourceView) return *kit.sourceView;
  auto state = std::make_shared<KitSourceView>();
  KitSourceView& v = *state;
  v.w.window = GuiWindowTopLevelCreate(kit, {.title = "Source", .width = 900, .height = 640});
  auto close = [&kit, &v] { GuiWindowShow(kit, v.w.window, false); };
  GuiWindowCloseHandlerSet(kit, v.w.window, close);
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
  v.font = font;
  KitCall(kit, {"canvas", v.w.gutter, "-width", "40", "-height", "10", "-takefocus", "0", "-background", "#EEEEEE",
                "-borderwidth", "0", "-highlightthickness", "0"});
  KitCall(kit, {"pack", v.w.gutter, "-side", "left", "-fill", "y"});
  v.body = KitWidgetName(kit, middle, "body");
  KitCall(kit, {"frame", v.body});
  KitCall(kit, {"pack", v.body, "-side", "left", "-fill", "both", "-expand", "1"});
  v.w.text = KitWidgetName(kit, v.body, "text");
  KitCall(kit, {"text", v.w.text, "-width", "90", "-height", "30", "-font", font, "-wrap", "none",
                "-state", "disabled", "-background", "white", "-borderwidth", "0", "-highlightthickness", "0"});
  KitScrollbarsAttach(kit, v.body, v.w.text, true);
  // The margin follows the text: the scroll bar's report moves it to the same top line.
  v.bars = KitCall(kit, {v.w.text, "cget", "-yscrollcommand"});
  const std::string follow = KitCommandRegister(kit, [&kit, &v](const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    KitCall(kit, {v.bars, args[0], args[1]});
    GutterDraw(kit, v);
  });
  KitCall(kit, {v.w.text, "configure", "-yscrollcommand", follow});
  GuiTextWheelBind(kit, v.w.text);
  GuiMarkedTextAttach(kit, v.w.text, [](size_t) {});
  GuiFindBarAttach(kit, v.w.text, v.body, [&kit, &v](const std::string& text) { Status(kit, v, text); });
  KitCall(kit, {v.w.text, "tag", "configure", kLineTag, "-background", kLineColour});
  KitCall(kit, {"bind", v.w.gutter, "<Configure>", KitCommandRegister(kit, [&kit, &v] { GutterDraw(kit, v); })});
  GuiBind(kit, v.w.window, "<Key-F4>", [&kit] { GuiSourceViewMarkGo(kit, false); });
  GuiBind(kit, v.w.window, "<Shift-Key-F4>", [&kit] { GuiSourceViewMarkGo(kit, true); });
  const std::string text = v.w.text;
  GuiBind(kit, v.w.window, "<Control-Key-f>", [&kit, text] { GuiFindBarOpen(kit, text); });
  // The find bar's entry takes Escape first: there it closes the bar only.
  GuiBind(kit, v.w.window, "<Key-Escape>", close);
  GuiBind(kit, v.w.window, "<Control-Key-w>", close);
  kit.sourceView = state;
  return v;
}

// The index of the mark of a line, or -1.
long MarkOf(const KitSourceView& v, int line) {
  auto at = std::lower_bound(v.marks.begin(), v.marks.end(), line,
                             [](const SourceViewMark& m, int l) { return m.line < l; });
  return at != v.marks.end() && at->line == line ? at - v.marks.begin() : -1;
}

// The balloon texts of the marks, as many lines as fit on the screen in the balloon's font.
std::vector<std::string> TipTexts(KitState& kit, const KitSourceView& v) {
  std::vector<std::string> tips;
  if (v.marks.empty()) return tips;
  const int screen = std::atoi(KitCall(kit, {"winfo", "screenheight", v.w.window}).c_str());
  std::string linespace = "15";
  KitTry(kit, {"font", "metrics", "TkTooltipFont", "-linespace"}, &linespace);
  // Less the balloon's padding and a line's margin for its border.
  const int rows = std::max(1, (screen - 20) / std::max(1, std::atoi(linespace.c_str())) - 1);
  tips.reserve(v.marks.size());
  for (const SourceViewMark& m : v.marks) tips.push_back(SourceViewTipText(m.text, rows, 200));
  return tips;
}

// Gives the margin the width of the numbers of `lines` lines; returns it.
int GutterWidthFit(KitState& kit, const KitSourceView& v, int lines) {
  const int digits = static_cast<int>(std::to_string(lines).size());
  const int width = std::atoi(KitCall(kit, {"font", "measure", v.font, std::string(static_cast<size_t>(digits), '0')}).c_str()) + 10;
  if (KitCall(kit, {v.w.gutter, "cget", "-width"}) != std::to_string(width))
    KitCall(kit, {v.w.gutter, "configure", "-width", width});
  return width;
}

// The margin of the lines on screen only, drawn again whenever the text scrolls, so that a
// file of any length costs the same: each line's number at the height Tk shows the line,
// the highlighted line's colour, and a mark (its class's colour, its message on hover).
void GutterDraw(KitState& kit, KitSourceView& v) {
  if (v.lines == 0) {
    KitCall(kit, {v.w.gutter, "delete", "all"});
    KitTry(kit, {"array", "unset", "::tooltip::tooltip", v.w.gutter + ",*"});
    v.gutterDrawn.clear();
    return;
  }
  const int width = GutterWidthFit(kit, v, v.lines);
  const auto [top, bottom] = GuiMarkedTextVisibleLines(kit, v.w.text);
  // The same lines at the same place with the same line highlighted: the margin stands.
  const std::string drawn = std::to_string(top) + " " + std::to_string(bottom) + " " + std::to_string(v.line) + " " +
                            std::to_string(width) + " " + KitCall(kit, {v.w.text, "dlineinfo", std::to_string(top) + ".0"});
  if (drawn == v.gutterDrawn) return;
  v.gutterDrawn = drawn;
  KitCall(kit, {v.w.gutter, "delete", "all"});
  KitTry(kit, {"array", "unset", "::tooltip::tooltip", v.w.gutter + ",*"});
  for (int line = top; line <= std::min(bottom, v.lines); ++line) {
    const std::string index = std::to_string(line) + ".0";
    const std::vector<std::string> box = KitListSplit(kit, KitCall(kit, {v.w.text, "dlineinfo", index}));
    if (box.size() < 4) continue;
    const int y = std::atoi(box[1].c_str());
    const int h = std::atoi(box[3].c_str());
    const std::string n = std::to_string(line);
    const long markIndex = MarkOf(v, line);
    const SourceViewMark* mark = markIndex >= 0 ? &v.marks[static_cast<size_t>(markIndex)] : nullptr;
    if (line == v.line)
      KitCall(kit, {v.w.gutter, "create", "rectangle", 0, y, width, y + h, "-fill", kLineColour, "-outline", "",
                    "-tags", std::vector<std::string>{kLineTag, "line" + n}});
    std::string markBox;
    if (mark)
      markBox = KitCall(kit, {v.w.gutter, "create", "rectangle", 0, y, width, y + h, "-fill", mark->colour, "-outline", "",
                          "-tags", std::vector<std::string>{"mark", "mark-" + mark->colour, "line" + n}});
    const std::string number =
        KitCall(kit, {v.w.gutter, "create", "text", width - 5, y, "-anchor", "ne", "-text", n, "-font", v.font,
                      "-fill", mark ? "white" : "#777777", "-tags", std::vector<std::string>{"number", "line" + n}});
    // The balloon over the whole mark: its box and the number drawn on it.
    if (mark)
      for (const std::string& id : {markBox, number})
        KitTry(kit, {"::tooltip::tooltip", v.w.gutter, "-items", id, "--", v.tips[static_cast<size_t>(markIndex)]});
  }
}

// Visible rows of the text: from its height once the window is on screen, else (the first
// time) its configured height; no layout is forced for it.
int VisibleRows(KitState& kit, const KitSourceView& v) {
  if (KitCall(kit, {"winfo", "ismapped", v.w.text}) == "1") {
    const int height = std::atoi(KitCall(kit, {"winfo", "height", v.w.text}).c_str());
    const std::string font = KitCall(kit, {v.w.text, "cget", "-font"});
    // At least 1, as the height is divided by it.
    const int linespace = std::max(1, std::atoi(KitCall(kit, {"font", "metrics", font, "-linespace"}).c_str()));
    // Fewer than 3 rows is not taken as a usable height, and the configured one is used instead. A
    // height of 480 with a line space of 16 gives 30 rows.
    if (height / linespace >= 3) return height / linespace;
  }
  return std::atoi(KitCall(kit, {v.w.text, "cget", "-height"}).c_str());
}

// Appends at most `lines` lines of the text, each cut to `columns` bytes (not inside a
// character) with "..." after a cut one.
void LinesAppend(std::string& out, std::string_view text, size_t lines, size_t columns) {
  for (size_t from = 0, n = 0; n < lines && from <= text.size(); ++n) {
    size_t stop = std::min(text.find('\n', from), text.size());
    std::string_view line = text.substr(from, stop - from);
    if (n > 0) out += '\n';
    if (line.size() <= columns) {
      out += line;
    } else {
      size_t cut = columns;
      while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
      out.append(line.substr(0, cut)).append("...");
    }
    from = stop + 1;
  }
}

// The lines of the text as the view counts them: a last line without a line feed counts,
// and an empty text has one.
int TextLines(const std::string& text) {
  const size_t feeds = TextLineFeedCount(text);
  return static_cast<int>(std::max<size_t>(1, feeds + (!text.empty() && text.back() != '\n' ? 1 : 0)));
}

// Highlights the line (clamped to the text) and scrolls it to the middle of the rows shown;
// returns those rows.
int LinePlace(KitState& kit, KitSourceView& v, int line) {
  line = std::clamp(line, 1, v.lines);
  const std::string from = std::to_string(line) + ".0";
  const std::string to = std::to_string(line + 1) + ".0";
  KitCall(kit, {v.w.text, "tag", "remove", kLineTag, "1.0", "end"});
  KitCall(kit, {v.w.text, "tag", "add", kLineTag, from, to});
  v.line = line;
  const int rows = VisibleRows(kit, v);
  const std::string top = std::to_string(SourceViewTopLine(line, rows)) + ".0";
  KitCall(kit, {v.w.text, "yview", top});
  KitCall(kit, {v.w.text, "mark", "set", "insert", from});
  return rows;
}

// Once the view stands at its line: the colouring of the rows around it and the margin.
void LineShown(KitState& kit, KitSourceView& v, int rows) {
  GuiMarkedTextRealise(kit, v.w.text, v.line - rows, v.line + rows);
  GutterDraw(kit, v);
}

size_t LinesOf(std::string_view text) { return 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

std::string SourceViewTipText(const std::string& messages, int rows, size_t columns) {
  std::vector<std::string_view> list;
  for (size_t at = 0;;) {
    const size_t end = messages.find("\n\n", at);
    list.emplace_back(std::string_view(messages).substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  const size_t room = static_cast<size_t>(std::max(rows, 3));
  std::string out;
  if (LinesOf(messages) <= room) {
    LinesAppend(out, messages, room, columns);
    return out;
  }
  // Room for the messages, a blank line and "and n more"; the first message is cut when it
  // alone is longer.
  const size_t budget = room - 2;
  size_t used = 0, shown = 0;
  for (std::string_view message : list) {
    const size_t need = LinesOf(message) + (shown > 0 ? 1 : 0);
    if (shown > 0 && used + need > budget) break;
    if (shown > 0) out += "\n\n";
    LinesAppend(out, message, budget - used - (shown > 0 ? 1 : 0), columns);
    used += need;
    ++shown;
    if (used >= budget) break;
  }
  if (shown == list.size()) return out + "\n...";  // one message, longer than the screen
  return out + "\n\nand " + std::to_string(list.size() - shown) + " more";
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
  const bool problem = !content.problem.empty();
  const SharedText shown = problem ? SharedText(content.problem) : content.text;
  GuiMarkedTextClear(kit, v.w.text);
  v.line = 0;
  v.lines = 0;
  v.gutterDrawn.clear();
  v.marks = problem ? std::vector<SourceViewMark>{} : std::move(content.marks);
  v.tips = TipTexts(kit, v);
  // The window is laid out while the text is empty, the margin already as wide as the new
  // text's numbers need: the text widget gets its final size (the line is centred in the rows
  // the window really shows, and a window shown for the first time gets its size only now),
  // and a change of its width after the text went in would have Tk measure every line again.
  const int lines = TextLines(shown);
  if (!problem) GutterWidthFit(kit, v, lines);
  // The vertical bar too, for a text of more lines than the window shows (Tk reports the
  // true part shown once the text is drawn).
  if (!problem && lines > VisibleRows(kit, v)) KitCall(kit, {v.bars, "0", "0"});
  GuiWindowShow(kit, v.w.window, true);
  GuiWindowRaise(kit, v.w.window);
  KitCall(kit, {"update", "idletasks"});
  GuiMarkedTextBegin(kit, v.w.text, shown);
  GuiMarkedTextInsertSlice(kit, v.w.text, std::string::npos);
  if (problem) {
    Status(kit, v, content.problem);
    GuiMarkedTextMarkupSet(kit, v.w.text, GuiMarkedTextPrepare(shown, {}));
    GutterDraw(kit, v);
  } else {
    v.lines = lines;
    // The view goes to the line before the colouring is set, which then tags only the lines
    // around it.
    const int rows = LinePlace(kit, v, content.line);
    GuiMarkedTextMarkupSet(kit, v.w.text, content.colouring ? content.colouring() : GuiMarkedTextPrepare(shown, {}));
    LineShown(kit, v, rows);
    Status(kit, v, content.notice);
  }
  // The user asked for this window: it takes the keyboard focus, so Escape, Control+w and
  // F4 reach it at once (a window manager may otherwise leave the focus where the click was).
  KitCall(kit, {"focus", "-force", v.w.text});
}

SourceViewWidgets GuiSourceViewWidgetsGet(KitState& kit) { return kit.sourceView ? kit.sourceView->w : SourceViewWidgets{}; }

bool GuiSourceViewShownQuery(KitState& kit) {
  if (!kit.sourceView || kit.sourceView->w.window.empty()) return false;
  std::string state;
  return KitTry(kit, {"wm", "state", kit.sourceView->w.window}, &state) && state != "withdrawn";
}

void GuiSourceViewLineGo(KitState& kit, int line) {
  if (!kit.sourceView || kit.sourceView->lines == 0) return;
  KitSourceView& v = *kit.sourceView;
  LineShown(kit, v, LinePlace(kit, v, line));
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
  // The status line has room for one line, so the message is cut at its first newline; without one
  // the whole text is taken.
  Status(kit, v, "Line " + std::to_string(target->line) + ": " + text.substr(0, text.find('\n')));
  return true;
}
