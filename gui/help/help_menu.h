// The commands of the Help menu, the F1 key, the help button and the logo button: the help
// viewer on the index, the two manuals, the maker's home and contact pages, the About box;
// and the choice of the help fonts. The rules that need no window are pure and take the
// platform, so both forms are tested here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/help_state.h"
#include "base/platform.h"

struct HelpContext;

// Fonts of the help viewer for a screen width and the display's large-font flag.
HelpFonts AppHelpFontsChoose(Platform p, int screenWidth, bool largeFonts);

// A page address as handed to the browser: a leading "http:" and its slashes removed
// (ignoring case), then "http://" put in front unless the rest begins with a scheme.
std::string AppHelpAddressAdjust(std::string_view address);
// The address as the About box shows it: no leading "http:" and slashes, no trailing slashes.
std::string AppHelpAddressShown(std::string_view address);

// What opening a page or a manual comes to: a dialog to show first (when its title is set)
// and a program to start detached (when the command is not empty).
struct HelpOpenStep {
  std::string dialogTitle;
  std::string dialogText;
  std::string justify;
  std::vector<std::string> command;
};
HelpOpenStep AppHelpPageOpenStep(std::string_view address, std::string_view browser, Platform p, bool darwin);
enum class HelpManual { Gui, Analyzer };
HelpOpenStep AppHelpManualOpenStep(std::string_view docDir, std::string_view file, HelpManual manual,
                                   std::string_view browser, Platform p, bool darwin);

// The About box's lines: the upper block and the lower block.
struct HelpAboutText {
  std::vector<std::string> upper, lower;
};
HelpAboutText AppHelpAboutTextGet(std::string_view progRev, std::string_view coreRev,
                                  std::string_view siteMain, std::string_view copyright,
                                  long long maxFileReadSize);

void AppHelpFontsSet(const HelpContext& ctx);
void AppHelpHighLevelIndex(const HelpContext& ctx);
// The help viewer at a page's anchor ("10_messages.smhtml#MSG32"): the open viewer, else a
// new one.
void AppHelpHighLevelTopic(const HelpContext& ctx, const std::string& target);
void AppHelpHighLevelGuiman(const HelpContext& ctx);
void AppHelpHighLevelAppman(const HelpContext& ctx);
// The maker's contact or home page in the browser; nothing when its address is empty (the
// logo button calls the home page command whatever the build settings are).
void AppHelpHighLevelContact(const HelpContext& ctx);
void AppHelpHighLevelHomepage(const HelpContext& ctx);
void AppHelpHighLevelAbout(const HelpContext& ctx);
