/*
 * Turns each help command into a small plan, a dialog to show and a program to start, and then
 * carries it out. The functions that build addresses, plans, fonts and About lines take plain
 * values and touch no window; the others read the shared help context and pass its values to them.
 * Page and manual commands end in StepRun, which shows the dialog before it spawns. The viewer
 * commands choose the fonts first, because a new viewer takes its settings from them, and remember
 * the viewer in the help state for the next call.
 */
#include "help/help_menu.h"

#include <cctype>

#include "base/text_case.h"
#include "help/help_context.h"
#include "util/constants.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/window.h"

namespace {

constexpr int kWideScreen = 1152;
constexpr int kAboutMinWidth = 250;
constexpr int kAboutMinHeight = 175;

std::string_view WithoutHttp(std::string_view address) {
  if (!TextStartsNoCase(address, "http:")) return address;
  address.remove_prefix(5);
  while (!address.empty() && address.front() == '/') address.remove_prefix(1);
  return address;
}

bool HasScheme(std::string_view address) {
  // The cast matters: isalnum is undefined for a negative char, which bytes from 0x80 can be.
  std::size_t i = 0;
  while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) || address[i] == '_')) ++i;
  return i > 0 && address.substr(i, 3) == "://";
}

void StepRun(const HelpContext& ctx, const HelpOpenStep& step) {
  if (!step.dialogTitle.empty()) GuiDialogOK(ctx.kit, step.dialogTitle, step.dialogText, step.justify);
  // Calling an empty std::function throws, so a command is dropped while no spawn function is set.
  if (!step.command.empty() && ctx.help.spawn) ctx.help.spawn(step.command);
}

// An empty address opens nothing: its menu entry is absent then, and the logo button,
// which is always there, does nothing.
void PageOpen(const HelpContext& ctx, std::string_view address) {
  if (address.empty()) return;
  StepRun(ctx, AppHelpPageOpenStep(address, ctx.help.browser, ctx.layout.platform, ctx.layout.IsDarwin));
}

// The manual kind changes just the wording of the dialog shown when there is no browser; the file
// alone decides what is opened.
void ManualOpen(const HelpContext& ctx, std::string_view file, HelpManual manual) {
  std::string docDir = HelpDocDirGet(ctx.layout.SysProgDir, ctx.layout.slash);
  StepRun(ctx, AppHelpManualOpenStep(docDir, file, manual, ctx.help.browser, ctx.layout.platform,
                                     ctx.layout.IsDarwin));
}

// A font replaces the viewer's default only when both its family and its size are set, so a
// half-filled choice never mixes with the defaults.
HelpViewerSettings ViewerSettings(const HelpContext& ctx) {
  const HelpFonts& f = ctx.help.fonts;
  HelpViewerSettings s{.Title = std::string(ProgName) + " Help", .HomePage = ctx.layout.SysHelpFile};
  if (!f.HelpFontIndexFamily.empty() && f.HelpFontIndexSize != 0) {
    s.FontIndexFamily = f.HelpFontIndexFamily;
    s.FontIndexSize = f.HelpFontIndexSize;
  }
  if (!f.HelpFontPreFamily.empty() && f.HelpFontPreSize != 0) {
    s.FontPreFamily = f.HelpFontPreFamily;
    s.FontPreSize = f.HelpFontPreSize;
  }
  if (!f.HelpFontTextFamily.empty() && f.HelpFontTextSize != 0) {
    s.FontTextFamily = f.HelpFontTextFamily;
    s.FontTextSize = f.HelpFontTextSize;
  }
  return s;
}

// The document folder is derived exactly as in ManualOpen, so the path that help pages print is
// the one the manuals are opened from.
HelpEnvironment Environment(const HelpContext& ctx) {
  const Layout& l = ctx.layout;
  return {.helpDir = l.SysHelpDir,
          .substitutions = {.docDir = HelpDocDirGet(l.SysProgDir, l.slash), .manFile = std::string(ManFile),
                            .guiFile = std::string(GUIFile), .progRev = l.ProgRev},
          .tearoff = std::string(TearOffMode)};
}

// Empty lines are skipped, so a missing text leaves no blank label in the box.
void LinesAdd(KitState& kit, const std::string& parent, const std::vector<std::string>& lines) {
  for (const auto& line : lines)
    if (!line.empty()) GuiLabelCreateAttachTop(kit, parent, {.text = line});
}

}  // namespace

HelpFonts AppHelpFontsChoose(Platform p, int screenWidth, bool largeFonts) {
  bool win = p == Platform::Windows;
  // The order follows the fields of HelpFonts: index, preformatted and text family, then the sizes
  // in the same order.
  HelpFonts f{"times", "courier", win ? "arial" : "helvetica", 10, win ? 9 : 10, win ? 9 : 10};
  // On Windows at width 1152, sizes 10, 9, 9 become 11, 10, 10, or 9, 8, 8 with large fonts. On a
  // narrower screen large fonts give 9, 7, 8, and normal fonts leave the sizes alone.
  if (screenWidth >= kWideScreen) {
    int change = largeFonts ? -1 : 1;
    f.HelpFontIndexSize += change;
    f.HelpFontPreSize += change;
    f.HelpFontTextSize += change;
  } else if (largeFonts) {
    f.HelpFontIndexSize -= 1;
    f.HelpFontTextSize -= 1;
    f.HelpFontPreSize -= 2;
  }
  return f;
}

std::string AppHelpAddressAdjust(std::string_view address) {
  std::string_view rest = WithoutHttp(address);
  return HasScheme(rest) ? std::string(rest) : "http://" + std::string(rest);
}

std::string AppHelpAddressShown(std::string_view address) {
  std::string_view rest = WithoutHttp(address);
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  return std::string(rest);
}

HelpOpenStep AppHelpPageOpenStep(std::string_view address, std::string_view browser, Platform p, bool darwin) {
  // This test comes before the platform is looked at, so even Windows and macOS, whose commands do
  // not name the browser, need a non-empty value here.
  if (browser.empty())
    return {"No System Browser Found!", "Unable to open web page without a System Browser.", "", {}};
  std::string target = AppHelpAddressAdjust(address);
  // The start command is built into cmd, so it cannot be run as a program by itself.
  if (p == Platform::Windows) {
    HelpOpenStep step{"", "", "", {"cmd", "/c", "start", "", target}};
    // The comparison ignores case, so a path ending in "iexplore.exe" matches. The command stays
    // set, so the page opens as well as the dialog.
    if (TextUpperCopy(browser).find("EXPLORE") != std::string::npos) {
      step.dialogTitle = "Inevitable Microsoft Delay";
      step.dialogText = "Please wait for Internet Explorer to start.\nAvoid this delay by using Firefox.";
      step.justify = "center";
    }
    return step;
  }
  if (darwin) return {"", "", "", {"open", target}};
  return {"", "", "", {std::string(browser), target}};
}

HelpOpenStep AppHelpManualOpenStep(std::string_view docDir, std::string_view file, HelpManual manual,
                                   std::string_view browser, Platform p, bool darwin) {
  std::string path = std::string(docDir) + (p == Platform::Windows ? "\\" : "/") + std::string(file);
  if (p == Platform::Windows) return {"", "", "", {"cmd", "/c", "start", "", path}};
  if (darwin) return {"", "", "", {"open", path}};
  // Tested after Windows and macOS, since their own openers handle the file without a known
  // browser.
  if (browser.empty())
    return {"Unable to Locate System Browser",
            (manual == HelpManual::Gui ? "Can't open the GUI manual without the System Browser."
                                       : "Can't open the command guide without the System Browser.") +
                std::string("\nThe manual is the file\n") + path,
            "", {}};
  return {"", "", "", {std::string(browser), "file://" + path}};
}

HelpAboutText AppHelpAboutTextGet(std::string_view progRev, std::string_view coreRev,
                                  std::string_view siteMain, std::string_view copyright,
                                  long long maxFileReadSize) {
  HelpAboutText text{{std::string(AboutTitle)}, {std::string(copyright)}};
  // Without a program revision the core revision is left out too, as they share one line.
  if (!progRev.empty())
    text.lower.push_back("Version " + std::string(progRev) + "  Core " + std::string(coreRev));
  if (!siteMain.empty()) text.lower.push_back(AppHelpAddressShown(siteMain));
  text.lower.push_back("Max report file size: " + std::to_string(maxFileReadSize));
  return text;
}

void AppHelpFontsSet(const HelpContext& ctx) {
  // The display is measured once per run; later calls keep the first choice even if the screen
  // changes.
  if (ctx.help.fontsChosen) return;
  GuiDimensions screen = GuiDisplayDimensionsGet(ctx.kit);
  ctx.help.fonts = AppHelpFontsChoose(ctx.layout.platform, screen.width, GuiLargeFontsQuery(ctx.kit));
  ctx.help.fontsChosen = true;
}

void AppHelpHighLevelIndex(const HelpContext& ctx) {
  HelpViewer* current = ctx.help.HelpBrowser;
  // An open viewer is just raised and keeps its page. The pointer to a closed one is still valid,
  // because the pool owns every viewer and keeps the closed ones.
  if (current && HelpViewerIsOpen(*current)) {
    HelpViewerRaise(ctx.kit, *current);
    return;
  }
  AppHelpFontsSet(ctx);
  HelpViewer& viewer = HelpViewerNew(ctx.kit, ctx.help.pool, Environment(ctx), ViewerSettings(ctx));
  ctx.help.HelpBrowser = &viewer;
  HelpViewerHome(ctx.kit, viewer);
}

void AppHelpHighLevelTopic(const HelpContext& ctx, const std::string& target) {
  // This ensures an open viewer; a new one loads its home page before the jump to the target.
  AppHelpHighLevelIndex(ctx);
  if (HelpViewer* viewer = ctx.help.HelpBrowser; viewer && HelpViewerIsOpen(*viewer))
    JumpLink(ctx.kit, *viewer, target);
}

void AppHelpHighLevelGuiman(const HelpContext& ctx) { ManualOpen(ctx, GUIFile, HelpManual::Gui); }

void AppHelpHighLevelAppman(const HelpContext& ctx) { ManualOpen(ctx, ManFile, HelpManual::Analyzer); }

void AppHelpHighLevelContact(const HelpContext& ctx) { PageOpen(ctx, ctx.help.siteContact); }

void AppHelpHighLevelHomepage(const HelpContext& ctx) { PageOpen(ctx, ctx.help.siteMain); }

void AppHelpHighLevelAbout(const HelpContext& ctx) {
  const std::string& revision = ctx.coreRevision;
  // The revision is empty until the analyzer's banner has been read, so the box shows a
  // placeholder.
  std::string core = revision.empty() ? "N/A" : revision;
  HelpAboutText text = AppHelpAboutTextGet(ctx.layout.ProgRev, core, ctx.help.siteMain, AboutCopyright,
                                           ctx.layout.MAX_FILE_READ_SIZE);
  KitState& kit = ctx.kit;
  // The fill function holds references to the local text, so it must run before this function
  // returns.
  GuiDialogBoxFilled(kit, {.title = "About " + std::string(MainTitle), .labels = {"OK"},
                           .min_width = kAboutMinWidth, .min_height = kAboutMinHeight,
                           .fill = [&kit, &text](const std::string& body) {
                             std::string upper = GuiFrameCreate(kit, body);
                             GuiPack(kit, upper, {{"-side", "top"}, {"-pady", "8"}});
                             LinesAdd(kit, upper, text.upper);
                             std::string lower = GuiFrameCreate(kit, body);
                             GuiPack(kit, lower, {{"-side", "top"}, {"-pady", "4"}});
                             LinesAdd(kit, lower, text.lower);
                           }});
}
