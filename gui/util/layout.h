// The run-time layout: values fixed at start-up from the install directory and the platform
// (platform flags, install directories and files, temporary names, fonts, sizes). Later
// changes are made only by the main window start-up (fonts, sizes, MAX_FILE_READ_SIZE,
// IniMsg) and by the settings file (fonts).
#pragma once

#include <string>
#include <string_view>

#include "base/platform.h"
#include "constants.h"

struct Layout {
  // Platform flags.
  Platform platform = kHostPlatform;
  bool IsWindows = false;
  bool IsUNIX = true;
  bool IsDarwin = false;
  bool IsWin9X = false;
  bool Is64 = false;
  char slash = '/';
  char DIRSEPENV = ':';

  // Install layout.
  std::string SysBaseDir{};
  std::string SysProgDir{};
  std::string SysBinDir{};
  std::string SysHelpDir{};
  std::string SysHelpFile{};
  std::string SysIconDir{};
  std::string SysIniFile{};
  std::string TemplateFile{};
  std::string LogFile{};
  std::string ReportTmpDir{};
  bool ReportTmpDel = false;
  std::string ReportTmpBase{};
  std::string PF{};  // Windows program files directory (short form, lower case)

  // Start-up values.
  std::string SysTempPrefix{};
  std::string ORIGDIR{};
  std::string defdir{};
  std::string DefaultZPK_Dir{};
  long PID = 0;
  long UID = 0;
  long long MAX_FILE_READ_SIZE = MAX_FILE_READ_SIZE_DEFAULT;
  bool IniMsg = false;  // the Unix home settings file was replaced at this start

  std::string ProgRev{};  // "7.1 64-bit" or "7.1 32-bit"
  int WaitInterval = 15;  // milliseconds between polls of a child process
  int PrintTimeLimit = 120;  // seconds a printer command may run before it is stopped
  int StatusNoticeMs = 10000;  // how long a passing notice stays on the status line

  // Main window sizes in pixels.
  int MainWidth = 980;
  int MainHeight = 720;
  int MainMinWidth = 980;
  int MainMinHeight = 720;

  // Fonts (toolkit font descriptions).
  std::string FontID_ConfigTabs{};
  std::string FontID_Filelist{};
  std::string FontID_MenuBar{};
  std::string FontID_MenuItems{};
  std::string FontID_TabDataLabels{};
  std::string FontID_TabText{};
  std::string FontID_TabText_HL{};
  std::string FontID_Balloon{};
  std::string FontID_TabDataText{};
  std::string FontID_TextButtons{};

  // Unix process tools, set by UtilInit.
  std::string PROG_PS{};
  std::string PROG_UNAME{};
  std::string ALLPSCMD{};
};

// What the layout is computed from; the start-up gathers it from the system.
struct LayoutInputs {
  Platform platform = kHostPlatform;
  bool darwin = false;
  bool win9x = false;
  std::string baseArg{};      // the program's first argument: the install directory
  std::string cwd{};          // working directory at program start
  std::string tempDir{};      // UtilPathTempGet
  std::string home{};         // the user's home directory (Unix)
  std::string probe64{};      // output of the 64-bit probe
  std::string programFiles{}; // Windows: short form of PROGRAMFILES(X86), else PROGRAMFILES
  long pid = 0;
  long uid = 0;
};

// The temporary-file prefix: trailing separators replaced by exactly one, every separator
// turned into the platform's.
std::string SysTempPrefixGet(std::string_view tempDir, Platform p);

// Fills every value of the layout from its inputs (pure).
void LayoutFill(Layout& l, const LayoutInputs& in);

// Sets every font to the platform's default.
void LayoutFontsDefault(Layout& l);
