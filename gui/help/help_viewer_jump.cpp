// Moving about in a viewer: topics, links, line numbers, the back and forward history,
// home, previous/next, reload and the Top/Bottom jumps.
#include <algorithm>
#include <cctype>

#include "help_viewer.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/tcl_call.h"
#include "widgets/text_tags.h"
#include "widgets/window.h"

namespace {

// A link reached from a label may lead to one more link; deeper chains stop there.
constexpr int kLinkDepthLimit = 1;

std::string Absolute(const HelpViewer& v) { return HelpPathResolve(v.document, v.env.helpDir); }

void HistoryButtonsUpdate(KitState& kit, HelpViewer& v) {
  GuiWidgetStateSet(kit, v.buttons.at(kHelpBack), !v.backStack.empty());
  GuiWidgetStateSet(kit, v.buttons.at(kHelpForward), !v.forwardStack.empty());
}

// Records where the viewer is before it moves: pushed on the back stack, forward emptied.
void HistoryPush(KitState& kit, HelpViewer& v, HelpLocation here) {
  // With no page loaded there is no place to come back to, so the first page a viewer shows leaves
  // the back stack empty.
  if (v.document.empty()) return;
  PushLocation(v.backStack, std::move(here));
  v.forwardStack.clear();
  HistoryButtonsUpdate(kit, v);
}

// The line a line-number text names: a missing, non-numeric or zero number is line 1; a
// number past the page's end (of any length) is its last line.
int LineNumberParse(const std::string& text, int lineCount) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 1;
  const int last = std::max(lineCount, 1);
  long long line = 0;
  for (char c : text) {
    line = line * 10 + (c - '0');
    // Leaving at the first value past the end keeps the sum small, so a long run of digits cannot
    // overflow it: "99999" on a page of 120 lines goes 9, 99, 999 and returns 120.
    if (line > last) return last;
  }
  return line == 0 ? 1 : static_cast<int>(line);
}

void Highlight(KitState& kit, HelpViewer& v, int line, bool on) {
  std::string l = std::to_string(line);
  if (on) {
    GuiTextTagAdd(kit, v.text, "highlight", l + ".0", l + ".70");
  } else {
    GuiTextTagRemove(kit, v.text, "highlight", l + ".0", l + ".70");
  }
}

// Follows a location taken from a history stack.
void HistoryFollow(KitState& kit, HelpViewer& v, std::vector<HelpLocation>& from,
                   std::vector<HelpLocation>& to, HelpJumpMode mode) {
  if (from.empty()) return;
  HelpLocation there = from.back();
  from.pop_back();
  // The viewer still shows the old page here, so its place goes on the opposite stack before the
  // jump changes it; that is how Forward can undo Back and the other way round.
  if (!v.document.empty()) PushLocation(to, {Absolute(v), v.highlighted, false});
  HistoryButtonsUpdate(kit, v);
  // The mode keeps JumpLink from recording history again, and a place that was left through a link
  // is shown without the highlight.
  JumpLink(kit, v, there.Target(), {.mode = mode, .linkMark = there.link});
}

}  // namespace

void JumpLineNumber(KitState& kit, HelpViewer& v, const std::string& lineText, bool highlight) {
  int line = LineNumberParse(lineText, v.lineCount);
  if (v.highlighted > 0) Highlight(kit, v, v.highlighted, false);
  v.highlighted = 0;
  if (highlight) {
    Highlight(kit, v, line, true);
    v.highlighted = line;
  }
  int below = std::min(line + (v.settings.UseWrap ? 2 : 4), std::max(v.lineCount, 1));
  GuiTextShow(kit, v.text, std::to_string(below) + ".0");
  KitUpdateIdle(kit);
}

// Takes the target by value because callers pass strings held by the viewer itself, such as
// v.next, which loading a page resets. A file part is loaded first; the rest is then taken as a
// line number or looked up as a name.
void JumpLink(KitState& kit, HelpViewer& v, std::string target, const HelpJump& how) {
  while (!target.empty() && target.back() == '#') target.pop_back();
  if (target.empty()) return;
  HelpLinkParts parts = HelpLinkSplit(target);
  bool history = how.mode == HelpJumpMode::Back || how.mode == HelpJumpMode::Forward ||
                 how.mode == HelpJumpMode::Reload;
  // Back, Forward and Reload must not add history, and a name that leads on to a second link had
  // its start recorded at depth 0.
  if (!history && how.depth == 0) {
    if (how.mode == HelpJumpMode::Topic) {
      HistoryPush(kit, v, {Absolute(v), v.highlighted, false});
    } else {
      HistoryPush(kit, v, {Absolute(v), how.clickedLine, true});
    }
  }
  if (!parts.file.empty())
    HelpViewerLoadFile(kit, v, HelpLinkFileResolve(parts.file, v.document, v.env.helpDir));
  if (!parts.rest) return;
  if (parts.IsLineNumber()) {
    JumpLineNumber(kit, v, *parts.rest, !how.linkMark);
    return;
  }
  // Looked up only after the load, so the name is sought in the page just arrived at, not in the
  // one left.
  auto found = v.names.find(AppBrowserLinkNameAdjust(*parts.rest));
  if (found == v.names.end()) return;
  if (found->second.line > 0) {
    JumpLineNumber(kit, v, std::to_string(found->second.line));
  } else if (how.depth < kLinkDepthLimit) {
    JumpLink(kit, v, found->second.target, {.mode = how.mode, .depth = how.depth + 1});
  }
}

void JumpTopic(KitState& kit, HelpViewer& v, int row) {
  std::vector<std::string> rows = GuiListboxEntries(kit, v.topicList);
  GuiListboxSelectionClear(kit, v.topicList);
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].empty()) return;
  auto found = v.names.find(AppBrowserLinkNameAdjust(rows[row]));
  if (found == v.names.end()) return;
  if (found->second.line > 0) {
    // JumpLineNumber records no history, so it is done here; the other branch leaves it to
    // JumpLink, and recording before both would store the place twice.
    HistoryPush(kit, v, {Absolute(v), v.highlighted, false});
    JumpLineNumber(kit, v, std::to_string(found->second.line));
  } else {
    JumpLink(kit, v, found->second.target, {.mode = HelpJumpMode::Topic});
  }
}

void HelpViewerBack(KitState& kit, HelpViewer& v) {
  HistoryFollow(kit, v, v.backStack, v.forwardStack, HelpJumpMode::Back);
}

void HelpViewerForward(KitState& kit, HelpViewer& v) {
  HistoryFollow(kit, v, v.forwardStack, v.backStack, HelpJumpMode::Forward);
}

void HelpViewerHome(KitState& kit, HelpViewer& v) {
  v.backStack.clear();
  v.forwardStack.clear();
  HistoryButtonsUpdate(kit, v);
  HelpViewerLoadFile(kit, v, v.settings.HomePage);
  GuiTextShow(kit, v.text, "1.0");
  GuiLabelSet(kit, v.location, " ");
}

void HelpViewerPrevNext(KitState& kit, HelpViewer& v, bool next) {
  if (!v.settings.UsePrevNext) return;
  const auto& target = next ? v.next : v.previous;
  if (target) JumpLink(kit, v, *target, {.clickedLine = v.highlighted});
}

void HelpViewerReload(KitState& kit, HelpViewer& v) {
  HelpLocation here{Absolute(v), v.highlighted, false};
  // The page loader skips a name equal to the current document, so clearing it forces a fresh
  // read. The location is built before this, while the document is still known.
  v.document.clear();
  JumpLink(kit, v, here.Target(), {.mode = HelpJumpMode::Reload});
}

void JumpIndex(KitState& kit, HelpViewer& v, const std::string& position) {
  // The "end" position can lie past the page's last line, hence the clamp.
  int line = std::min(GuiTextLineGet(kit, v.text, position), std::max(v.lineCount, 1));
  JumpLineNumber(kit, v, std::to_string(line));
}
