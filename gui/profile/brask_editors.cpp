/*
 * Holds two constant tables of external editors, one for each platform family, and hands them out
 * as read-only views. An entry pairs an argument template with the parts of the executable's
 * default path.
 */
#include "profile/brask_editors.h"

namespace {

// The executable begins with a separator and the directory ends without one, so the two join
// directly. Directories marked true start with a backslash to follow the Program Files directory;
// the single false entry carries a full path with its drive. Executable names repeat, so only the
// display name identifies an entry.
constexpr BuiltinEditor kWindows[] = {
    {"Borland CodeWright", "PATH -gLINENO", "\\cw32.exe", "\\Borland\\CodeWright", true},
    {"Crimson Editor", "/L:LINENO PATH", "\\cedt.exe", "\\Crimso~1", true},
    {"Emacs", "+LINENO PATH", "\\runemacs.exe", "\\emacs-21.3\\bin", true},
    {"Epsilon Programmer's Editor", "-add +LINENO PATH", "\\epsilon.exe", "\\Eps11\\bin", true},
    {"GVim", "--remote-silent \"+LINENO<CR>\" PATH", "\\gvim.exe", "\\vim\\vim63", true},
    {"GWD Text Editor", "PATH::LINENO", "\\gte.exe", "C:\\GTEdit", false},
    {"MultiEdit", "/nosplash /lLINENO PATH", "\\mew32.exe", "\\Multie~1", true},
    {"Starbase CodeWright", "PATH -gLINENO", "\\cw32.exe", "\\Starbase\\CodeWright", true},
    {"TextPad", "PATH(LINENO,1)", "\\textpad.exe", "\\textpad", true},
    {"UltraEdit", "PATH/LINENO", "\\uedit32.exe", "\\IDMCOM~1\\ultrae~1", true},
    {"Visual SlickEdit", "PATH -#LINENO", "\\vs.exe", "\\slickedit\\win", true},
    {"Visual Studio 2005", "PATH /command \"gotoln LINENO\"", "\\devenv.exe",
     "\\Microsoft Visual Studio 8\\Common7\\IDE", true},
    {"Visual Studio 6", "PATH /ex GoTo", "\\msdev.exe",
     "\\Microsoft Visual Studio\\Common\\MSDev98\\Bin", true},
    {"Visual Studio.NET 2003", "PATH /command \"gotoln LINENO\"", "\\devenv.exe",
     "\\Microsoft Visual Studio .NET 2003\\Common7\\IDE", true},
};

constexpr BuiltinEditor kUnix[] = {
    {"Elvis", "+LINENO PATH", "/elvis", "/usr/bin", false},
    {"Emacs", "+LINENO PATH", "/emacs", "/usr/bin", false},
    {"Jed", "xterm -e PROGRAM +LINENO PATH", "/jed", "/usr/bin", false},
    {"Joe", "xterm -e PROGRAM +LINENO PATH", "/joe", "/usr/bin", false},
    {"NEdit", "+LINENO PATH", "/nc", "/usr/bin", false},
    {"Nano", "xterm -e PROGRAM +LINENO PATH", "/nano", "/usr/bin", false},
    {"Pico", "xterm -e PROGRAM +LINENO PATH", "/pico", "/usr/bin", false},
    {"Vi", "xterm -e PROGRAM +LINENO PATH", "/vi", "/usr/bin", false},
    {"Vim", "xterm -e PROGRAM +LINENO PATH", "/vim", "/usr/bin", false},
    {"XEmacs", "+LINENO PATH", "/xemacs", "/usr/bin", false},
};

}  // namespace

// The views refer to static arrays, so they stay valid for the whole run.
std::span<const BuiltinEditor> BRASK_EditorsWindows() { return kWindows; }
std::span<const BuiltinEditor> BRASK_EditorsUnix() { return kUnix; }
