// Named values of the program that are the same on every platform and never change.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "build_settings.h"  // CompanySiteMain, CompanySiteContact, AboutCopyright

// Product configuration.
inline constexpr std::string_view FMTCODE = "BRASK_020301";  // project-file format tag
inline constexpr std::string_view PRODTAG = "brask";
inline constexpr std::string_view LCPRODTAG = "brask";
inline constexpr std::string_view UCPRODTAG = "BRASK";
inline constexpr std::string_view APPTYPE = "Analyzer";
inline constexpr std::string_view ProgName = "Kelvane";
inline constexpr std::string_view MainTitle = ProgName;
inline constexpr std::string_view AboutTitle = "Kelvane Static Source Code Analyzer";
inline constexpr std::string_view ManFile = "braskman.pdf";
inline constexpr std::string_view GUIFile = "braskgui.pdf";
inline constexpr std::string_view SupportAddress = "support@tarrowin.example";
inline constexpr std::string_view SupportSubject = "Kelvane Support";
inline constexpr bool UseWait = true;
inline constexpr std::string_view FGBUTTON = "red";
inline constexpr std::string_view BGBUTTON = "yellow";

// Company data.
inline constexpr std::string_view CompanyNameLong = "Tarrowin Software";
inline constexpr std::string_view CompanyNameShort = "Tarrowin";
inline constexpr std::string_view CompanyPhone = "+1 555 0100";
inline constexpr std::string_view SupportMail = SupportAddress;
inline constexpr std::string_view CompanyInfo =
    "For assistance, contact Tarrowin Software:\n"
    "Phone: +1 555 0100\n"
    "Email: support@tarrowin.example\n";

// Window sizes in pixels.
inline constexpr int BaseWidth = 1152;
inline constexpr int BaseHeight = 864;

// Colours.
inline constexpr std::string_view TabFGColor = "blue";
// Report text colour setting to toolkit colour.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> GuiToTkColorMap{{
    {"Black", "Black"}, {"Red", "#880000"}, {"Blue", "#000088"}}};

// File types for file dialogs: (description, extension) pairs.
inline constexpr std::string_view ProjFileExten = ".zpk";
inline constexpr std::string_view ProjFilePrefix = "project";
inline constexpr std::string_view TextFileExten = ".txt";
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 1> AllFileTypes{{
    {"All Files", ".*"}}};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> ProjFileTypes{{
    {"Tarrowin Project Files", ".zpk"}, {"All Files", ".*"}}};

// Other named constants.
inline constexpr int MAXFNLEN = 49;
inline constexpr int BYTES_PER_LONG = 4;
inline constexpr std::string_view BOXTAG = "_BOX_";
inline constexpr std::string_view RADIOTAG = "_RADIO_";
inline constexpr int MinENDISable = 1;
inline constexpr int MaxENDISable = 32000;
inline constexpr std::string_view SpaceOrComma = " ,";  // characters separating list items
inline constexpr std::string_view OK = "OK";
inline constexpr std::string_view CANCEL = "Cancel";
inline constexpr std::string_view MsgHelpF1 = "For Help, press F1";
inline constexpr std::string_view MsgProject = "Project";
inline constexpr std::string_view TearOffMode = "false";
inline constexpr std::string_view AnalyzerActionLabel = "Go";
inline constexpr std::string_view AnalyzerActionBalloon = "Run selected analyses";
// The Run menu's entry, and the analyze button's text, that end a running analysis.
inline constexpr std::string_view AnalyzerStopLabel = "Stop";
inline constexpr std::string_view ICON_FILE_BUG = "bug.gif";
inline constexpr std::string_view ICON_FILE_CASE = "config.gif";
inline constexpr std::string_view ICON_FILE_HELP = "help.gif";
inline constexpr std::string_view ICON_FILE_NEW = "new.gif";
inline constexpr std::string_view ICON_FILE_OPEN = "open.gif";
inline constexpr std::string_view ICON_FILE_SAVE = "save.gif";
inline constexpr std::string_view ICON_FILE_TEST = "test.gif";

// Windows window-relation constants.
inline constexpr int GW_HWNDNEXT = 2;
inline constexpr int GW_OWNER = 4;
inline constexpr int GW_CHILD = 5;

// Largest file UtilFileReadAll reads, before a command-line argument replaces it.
inline constexpr long long MAX_FILE_READ_SIZE_DEFAULT = 200000000;
