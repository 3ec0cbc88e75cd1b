// The help viewer: a window of its own with navigation buttons, a topic list, a location
// line and a read-only text with links; a back and a forward history; jumps to names and
// line numbers with the target line highlighted; previous/next pages. Closed viewers are
// hidden, emptied and kept in a pool for reuse. The text is a marked view of the widget kit:
// a page's styles and links are tagged only where they come into view, so a page with
// tens of thousands of links opens at once. The window can grow but not shrink below its
// first size, and preformatted lines wider than the text get a horizontal scroll bar.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "help/text/help_markup.h"
#include "help/text/help_names.h"
#include "help/text/help_page.h"
#include "widgets/kit_state.h"

// Every viewer starts from these values; callers set the ones they change by name
// (`{.Title = "Kelvane Help", .HomePage = ...}`).
struct HelpViewerSettings {
  std::string Title = "Window";
  std::string HomePage = "index.smhtml";
  int MainWidth = 0, MainHeight = 0;  // below 100: derived from the screen
  bool UseTopBottom = false;
  bool UseFind = false;
  bool UseReload = false;
  bool UsePrevNext = true;
  bool UseWrap = true;
  int ListBoxRows = 40, ListBoxCols = 30;
  int TextRows = 40, TextCols = 75;
  std::string ColorBackground = "#FFFFFF";
  std::string ColorHighlight = "#FFFFBB";
  std::string ColorLink = "#0000FF";
  std::string FontIndexFamily = "times";
  int FontIndexSize = 10;
  std::string FontPreFamily = "courier";
  int FontPreSize = 9;
  std::string FontTextFamily = "helvetica";
  int FontTextSize = 9;
};

// What every viewer of the program shares: the help directory and the page substitutions.
struct HelpEnvironment {
  std::string helpDir;
  HelpSubstitutions substitutions;
  std::string tearoff = "false";
};

// The button labels, as shown.
inline constexpr const char* kHelpBack = "Back";
inline constexpr const char* kHelpForward = "Forward";
inline constexpr const char* kHelpHome = "Home";
inline constexpr const char* kHelpTop = "  Top  ";
inline constexpr const char* kHelpBottom = "Bottom";
inline constexpr const char* kHelpPrevious = "Previous";
inline constexpr const char* kHelpNext = "Next  ";
inline constexpr const char* kHelpFind = "Find";
inline constexpr const char* kHelpReload = "Reload";
inline constexpr const char* kHelpExit = "Exit";

struct HelpViewer {
  HelpEnvironment env;
  HelpViewerSettings settings;
  HelpSize size{0, 0};

  // Widgets and fonts.
  std::string window, topicList, location, text;
  std::map<std::string, std::string> buttons;  // by label
  std::string fontIndex, fontText, fontTextBold, fontTextItalic, fontPre, fontPreBold;
  std::string findBar, findEntry;  // the search bar (only with UseFind)

  // The page shown.
  bool open = false;
  std::string document;  // the name passed to the loader
  std::map<std::string, HelpDestination> names;
  int lineCount = 0;
  int highlighted = 0;   // the highlighted line, 0 for none
  std::optional<std::string> previous, next;
  std::vector<std::string> linkTargets;  // the page's links by number, as the text view reports clicks
  std::vector<int> linkLines;            // the line of each link
  std::vector<std::string> pageImages;   // photo images of the page

  std::vector<HelpLocation> backStack, forwardStack;
};

// The viewer pool: every viewer ever created, and the closed ones ready for reuse.
struct HelpPool {
  std::vector<std::unique_ptr<HelpViewer>> AllBrowsers;
  std::vector<HelpViewer*> FreeBrowsers;
};

// `new`: the most recently closed viewer of the pool, reset, or a new one; open and empty.
HelpViewer& HelpViewerNew(KitState& kit, HelpPool& pool, const HelpEnvironment& env,
                          const HelpViewerSettings& settings = {});
void HelpViewerHome(KitState& kit, HelpViewer& v);
void HelpViewerBack(KitState& kit, HelpViewer& v);
void HelpViewerForward(KitState& kit, HelpViewer& v);
void HelpViewerPrevNext(KitState& kit, HelpViewer& v, bool next);
void HelpViewerReload(KitState& kit, HelpViewer& v);
void HelpViewerFind(KitState& kit, HelpViewer& v);
// Jumps to the line of a text position ("0.0", "end") with highlighting.
void JumpIndex(KitState& kit, HelpViewer& v, const std::string& position);
bool HelpViewerIsOpen(const HelpViewer& v);
void HelpViewerRaise(KitState& kit, HelpViewer& v);
// Hides the viewer, empties it and puts it into the pool.
void HelpViewerClose(KitState& kit, HelpPool& pool, HelpViewer& v);
// Destroys the windows of every viewer (program end); errors are ignored.
void HelpViewerCleanup(KitState& kit, HelpPool& pool);

// Empties the topic list and the text and forgets the page (its names, tags and images).
void HelpViewerPageClear(KitState& kit, HelpViewer& v);
// `loadfile`: loads and shows a page.
void HelpViewerLoadFile(KitState& kit, HelpViewer& v, const std::string& name);

// How a link is followed: from a click (None), a topic, the history or a reload.
enum class HelpJumpMode { None, Topic, Back, Forward, Reload };
struct HelpJump {
  HelpJumpMode mode = HelpJumpMode::None;
  bool linkMark = false;  // return without highlighting
  int clickedLine = 0;    // the line of the clicked link
  int depth = 0;          // links followed from labels so far
};
void JumpLink(KitState& kit, HelpViewer& v, std::string target, const HelpJump& how = {});
// A click on a topic row.
void JumpTopic(KitState& kit, HelpViewer& v, int row);
// Jumps to a line (text, as in a link); highlighted unless told otherwise. A missing,
// non-numeric or zero number means line 1, a number past the end the last line.
void JumpLineNumber(KitState& kit, HelpViewer& v, const std::string& line, bool highlight = true);
