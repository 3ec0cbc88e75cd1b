// The settings file: general settings, fonts and the recent-projects list.
#pragma once

#include <string>
#include <string_view>

#include "project/settings_state.h"
#include "util/file_check.h"

struct Layout;

// Reads the settings file at an absolute path (panics otherwise) into the state and the
// layout's fonts, and remembers the path for rewrites. False, with every setting at its
// default, when the file is missing, unreadable or not a text file.
bool AppIniFileRead(SettingsState& s, Layout& layout, const std::string& path);

// The settings text as the reader sees it: fills s and layout from prepared sections.
void AppIniFileParse(SettingsState& s, Layout& layout, std::string_view bytes);

// Sets the default of every general setting the state lacks; true when one was missing.
bool AppIniDefaultsFill(SettingsState& s);

// The text that AppIniFileWrite writes (defaults filled first), with the platform's line ends.
std::string AppIniFileCompose(SettingsState& s);

// Rewrites the settings file without ever losing the old one: a fatal error when the new
// file cannot be written.
void AppIniFileWrite(SettingsState& s);
// The same rewrite; the reason when the new file could not be written, else empty.
std::string AppIniFileRewrite(SettingsState& s);

// The main window's size and place at the end of the last session ("WxH+X+Y"), empty when
// none was kept.
std::string AppIniMainGeometryGet(const SettingsState& s);
// Keeps the main window's geometry in the settings file (rewritten only when it changed).
void AppIniMainGeometryRemember(SettingsState& s, const std::string& geometry);

// A general flag setting: off only when its value is "0"; absent counts as off.
bool AppIniFlagQuery(const SettingsState& s, const std::string& key);
// A message's "Don't show again": turns the flag off and rewrites the settings file.
void AppIniFlagTurnOff(SettingsState& s, const std::string& key);

// Drops a path that no longer exists from the recent list, updates the menu and rewrites the
// settings file.
void AppRecentProjectMissing(SettingsState& s, const std::string& path);

// The slots through which file checks report a missing recent project.
RecentSlots AppRecentSlots(SettingsState& s);
