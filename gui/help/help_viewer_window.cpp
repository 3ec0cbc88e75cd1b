// Creating, reusing, closing and destroying help viewers; the window's layout and fonts.
#include <algorithm>

#include "help_viewer.h"
#include "widgets/button.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/marked_text.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"
#include "widgets/text_tags.h"
#include "widgets/text_view.h"
#include "widgets/window.h"

namespace {

constexpr int kNarrowScreen = 1024;

HelpSize SizeFor(KitState& kit, const HelpViewerSettings& s) {
  GuiDimensions screen = GuiDisplayDimensionsGet(kit);
  return HelpViewerSizeGet(s.MainWidth, s.MainHeight, screen.width, screen.height);
}

// Files the button under its label, the key by which history updates and page loads later find it
// to enable or disable it.
void ButtonAdd(KitState& kit, HelpViewer& v, const std::string& bar, const std::string& label,
               std::function<void()> command, const std::string& side = "left") {
  v.buttons[label] = GuiButtonTextCreate(kit, bar, {.text = label, .command = std::move(command),
                                                    .extra = {{"-width", "0"}}, .side = side});
}

void ButtonsCreate(KitState& kit, HelpPool& pool, HelpViewer& v, const std::string& bar) {
  // The commands keep a plain pointer to the viewer. It stays good because the pool holds each
  // viewer through a unique_ptr, so growth of the list moves the pointers and not the viewers.
  HelpViewer* p = &v;
  ButtonAdd(kit, v, bar, kHelpBack, [&kit, p] { HelpViewerBack(kit, *p); });
  ButtonAdd(kit, v, bar, kHelpForward, [&kit, p] { HelpViewerForward(kit, *p); });
  ButtonAdd(kit, v, bar, kHelpHome, [&kit, p] { HelpViewerHome(kit, *p); });
  if (v.settings.UseTopBottom) {
    ButtonAdd(kit, v, bar, kHelpTop, [&kit, p] { JumpIndex(kit, *p, "0.0"); });
    ButtonAdd(kit, v, bar, kHelpBottom, [&kit, p] { JumpIndex(kit, *p, "end"); });
  }
  if (v.settings.UsePrevNext) {
    ButtonAdd(kit, v, bar, kHelpPrevious, [&kit, p] { HelpViewerPrevNext(kit, *p, false); });
    ButtonAdd(kit, v, bar, kHelpNext, [&kit, p] { HelpViewerPrevNext(kit, *p, true); });
  }
  if (v.settings.UseFind) {
    ButtonAdd(kit, v, bar, kHelpFind, [&kit, p] { HelpViewerFind(kit, *p); });
    // The variable's name stays empty when the find field is switched off, which is how
    // HelpViewerFind knows there is nothing to read.
    v.findBar = KitVariableCreate(kit, "");
    v.findEntry = GuiEntryCreate(kit, bar, v.findBar, 16);
    GuiPack(kit, v.findEntry, {{"-side", "left"}, {"-padx", "4"}});
    GuiBind(kit, v.findEntry, "<Key-Return>", [&kit, p] { HelpViewerFind(kit, *p); });
  }
  if (v.settings.UseReload) ButtonAdd(kit, v, bar, kHelpReload, [&kit, p] { HelpViewerReload(kit, *p); });
  ButtonAdd(kit, v, bar, kHelpExit, [&kit, &pool, p] { HelpViewerClose(kit, pool, *p); }, "right");
}

void FontsCreate(KitState& kit, HelpViewer& v) {
  const auto& s = v.settings;
  int textSize = s.FontTextSize;
  // Only the text fonts shrink: size 14 becomes 13 on a screen 800 wide and stays 14 at 1024.
  if (GuiDisplayDimensionsGet(kit).width < kNarrowScreen) textSize -= 1;
  v.fontIndex = GuiFontCreate(kit, {.family = s.FontIndexFamily, .size = s.FontIndexSize});
  v.fontText = GuiFontCreate(kit, {.family = s.FontTextFamily, .size = textSize});
  v.fontTextBold = GuiFontCreate(kit, {.family = s.FontTextFamily, .size = textSize, .bold = true});
  v.fontTextItalic = GuiFontCreate(kit, {.family = s.FontTextFamily, .size = textSize, .italic = true});
  v.fontPre = GuiFontCreate(kit, {.family = s.FontPreFamily, .size = s.FontPreSize});
  v.fontPreBold = GuiFontCreate(kit, {.family = s.FontPreFamily, .size = s.FontPreSize, .bold = true});
}

// The highlight tag and the wrapping of untagged text; the page's own tags come with each
// page (help_viewer_page.cpp). Flowing text wraps before its tags are applied, so that lines
// out of view are measured as they will be shown.
void TagsConfigure(KitState& kit, HelpViewer& v) {
  const auto& s = v.settings;
  GuiWidgetConfigure(kit, v.text, {{"-wrap", s.UseWrap ? "word" : "none"}});
  GuiTextTagConfigure(kit, v.text, "highlight", {{"-background", s.ColorHighlight}});
}

// Brings the window and widgets of a reused viewer in line with its new settings; a fresh viewer
// gets these values while its widgets are made.
void SizesApply(KitState& kit, HelpViewer& v) {
  const auto& s = v.settings;
  GuiWindowTitleSet(kit, v.window, s.Title);
  // This is also the bound to which images of later pages are shrunk, so it must follow the
  // settings.
  v.size = SizeFor(kit, s);
  GuiWindowSizeMinimumSet(kit, v.window, v.size.width, v.size.height);
  GuiWidgetConfigure(kit, v.topicList, {{"-background", s.ColorBackground},
                                        {"-width", std::to_string(s.ListBoxCols)},
                                        {"-height", std::to_string(s.ListBoxRows)}});
  GuiWidgetConfigure(kit, v.text, {{"-background", s.ColorBackground},
                                   {"-width", std::to_string(s.TextCols)},
                                   {"-height", std::to_string(s.TextRows)}});
}

// The grid's rows are the buttons, the two headings, the topic list beside the text, and a blank
// strip. Only the third row and the text's column grow, so a wider window gives its extra width to
// the text.
void LayoutCreate(KitState& kit, HelpPool& pool, HelpViewer& v) {
  std::string frame = GuiFrameCreate(kit, v.window);
  GuiPack(kit, frame, {{"-fill", "both"}, {"-expand", "1"}});
  std::string bar = GuiFrameCreate(kit, frame);
  GuiGrid(kit, bar, {{"-row", "0"}, {"-column", "0"}, {"-columnspan", "2"}, {"-sticky", "ew"}});
  ButtonsCreate(kit, pool, v, bar);
  GuiGrid(kit, GuiLabelCreate(kit, frame, "Topics"), {{"-row", "1"}, {"-column", "0"}});
  v.location = GuiLabelCreate(kit, frame, " ");
  GuiGrid(kit, v.location, {{"-row", "1"}, {"-column", "1"}});
  // The fonts come before the list and the text, whose options name them.
  FontsCreate(kit, v);
  const auto& s = v.settings;
  v.topicList = GuiListboxCreate(kit, frame, {.width = s.ListBoxCols, .height = s.ListBoxRows,
      .grid = {{"-row", "2"}, {"-column", "0"}, {"-sticky", "nsw"}},
      .extra = {{"-background", s.ColorBackground}, {"-font", v.fontIndex}, {"-exportselection", "0"},
                {"-activestyle", "none"}}});
  // Disabled so that the reader cannot type into the page. The wrapping given here is a start
  // value, which TagsConfigure replaces according to UseWrap.
  v.text = GuiTextScrolledCreate(kit, frame,
      {{"-relief", "sunken"}, {"-takefocus", "0"}, {"-background", s.ColorBackground},
       {"-width", std::to_string(s.TextCols)}, {"-height", std::to_string(s.TextRows)},
       {"-insertbackground", "#FFFFFF"}, {"-font", v.fontText}, {"-wrap", "none"},
       {"-cursor", "xterm"}, {"-state", "disabled"}},
      {{"-row", "2"}, {"-column", "1"}, {"-sticky", "nsew"}}, true);
  GuiTextWheelBind(kit, v.text);
  HelpViewer* clicked = &v;
  // A link number is an index into both linkTargets and linkLines, which page loading fills in
  // step, one entry in each per link. The clicked line goes along so that Back can return to it.
  GuiMarkedTextAttach(kit, v.text, [&kit, clicked](size_t link) {
    if (link >= clicked->linkTargets.size()) return;
    std::string target = clicked->linkTargets[link];  // the jump may load another page
    JumpLink(kit, *clicked, target, {.clickedLine = clicked->linkLines[link]});
  });
  GuiGrid(kit, GuiLabelCreate(kit, frame, " "), {{"-row", "3"}, {"-column", "0"}, {"-columnspan", "2"}});
  GuiGridRowGrow(kit, frame, 2);
  GuiGridColumnGrow(kit, frame, 1);
  TagsConfigure(kit, v);
  HelpViewer* p = &v;
  GuiListboxSelectBind(kit, v.topicList, [&kit, p](int row) { JumpTopic(kit, *p, row); });
}

// Disables every button but Exit.
void ButtonsReset(KitState& kit, HelpViewer& v) {
  // A viewer without a page has nothing to move through. Page loading enables the buttons that
  // apply, and history updates set Back and Forward; Exit stays usable so that an empty window can
  // be closed.
  for (const auto& [label, button] : v.buttons)
    if (label != kHelpExit) GuiWidgetStateSet(kit, button, false);
}

HelpViewer& ViewerCreate(KitState& kit, HelpPool& pool, const HelpEnvironment& env,
                         const HelpViewerSettings& settings) {
  pool.AllBrowsers.push_back(std::make_unique<HelpViewer>());
  HelpViewer& v = *pool.AllBrowsers.back();
  v.env = env;
  v.settings = settings;
  v.size = SizeFor(kit, settings);
  v.window = GuiWindowTopLevelCreate(kit, {.title = settings.Title, .width = v.size.width, .height = v.size.height,
                                           .min_width = v.size.width, .min_height = v.size.height,
                                           .tearoff = env.tearoff});
  HelpViewer* p = &v;
  // The window's own close control takes the same path as Exit: the window is hidden and the
  // viewer kept for reuse, not destroyed.
  GuiWindowCloseHandlerSet(kit, v.window, [&kit, &pool, p] { HelpViewerClose(kit, pool, *p); });
  LayoutCreate(kit, pool, v);
  // Runs after the layout, which fills the button map.
  ButtonsReset(kit, v);
  GuiWindowRaise(kit, v.window);
  v.open = true;
  return v;
}

// Needs a non-empty free list, which HelpViewerNew checks. Takes the viewer closed last and keeps
// its window and widgets, so none of them is built again.
HelpViewer& ViewerReuse(KitState& kit, HelpPool& pool, const HelpEnvironment& env,
                        const HelpViewerSettings& settings) {
  HelpViewer& v = *pool.FreeBrowsers.back();
  pool.FreeBrowsers.pop_back();
  v.env = env;
  v.settings = settings;
  SizesApply(kit, v);
  TagsConfigure(kit, v);
  ButtonsReset(kit, v);
  v.backStack.clear();
  v.forwardStack.clear();
  GuiWindowShow(kit, v.window, true);
  GuiWindowRaise(kit, v.window);
  v.open = true;
  return v;
}

}  // namespace

// Prefers a closed viewer to building a new window. The result is open and raised but has no page
// yet; the pool keeps ownership, so callers must not delete it.
HelpViewer& HelpViewerNew(KitState& kit, HelpPool& pool, const HelpEnvironment& env,
                          const HelpViewerSettings& settings) {
  if (!pool.FreeBrowsers.empty()) return ViewerReuse(kit, pool, env, settings);
  return ViewerCreate(kit, pool, env, settings);
}

bool HelpViewerIsOpen(const HelpViewer& v) { return v.open; }

void HelpViewerRaise(KitState& kit, HelpViewer& v) { GuiWindowRaise(kit, v.window); }

void HelpViewerClose(KitState& kit, HelpPool& pool, HelpViewer& v) {
  // A second close would put the viewer on the free list twice, and two later requests would then
  // share one window.
  if (!v.open) return;
  GuiWindowShow(kit, v.window, false);
  v.open = false;
  HelpViewerPageClear(kit, v);
  // Without this, a reused viewer asked for the same page would skip the load and stay blank, and
  // its first jump would record a place from before the close.
  v.document.clear();
  v.backStack.clear();
  v.forwardStack.clear();
  pool.FreeBrowsers.push_back(&v);
}

void HelpViewerCleanup(KitState& kit, HelpPool& pool) {
  // The list holds open and closed viewers alike, so hidden windows go too.
  for (const auto& v : pool.AllBrowsers) GuiWindowDestroy(kit, v->window);
}

void HelpViewerFind(KitState& kit, HelpViewer& v) {
  if (v.findBar.empty()) return;
  int line = GuiTextSearch(kit, v.text, KitVariableGet(kit, v.findBar), v.highlighted);
  // A result of zero or less leaves the view and the highlight as they are.
  if (line > 0) JumpLineNumber(kit, v, std::to_string(line));
}
