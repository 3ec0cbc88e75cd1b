// One in-process run of the whole program for the run's window tests (under xvfb-run -a):
// start-up as braskgui does it on an install tree, with the file chooser scripted.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app.h"
#include "util/sys.h"

struct RunSession {
  RunSession(const std::string& installDir, const std::vector<std::string>& userArgs);
  ~RunSession();

  // Adds the files through the File menu's chooser and selects every row.
  void FilesAdd(const std::vector<std::string>& paths);
  // Presses Run, "Go".
  void Go();
  // Runs the action once, at the first event update while the window is busy waiting for
  // the analyzer.
  void DuringRun(std::function<void()> action);
  // Whether Tk shows the window's panes (a run) or all of it (printing) busy.
  bool Busy();
  // Sends the key sequences to the widget that has the focus (the main window when none).
  void Keys(const std::vector<std::string>& sequences);
  // Handles events for about the given time.
  void Pump(int ms);
  // Enabled state of "Menu:label" and "image:name" entries.
  std::map<std::string, bool> States();
  std::string Status();
  std::string ReportText(const std::string& key);
  // The label of a report's tab as Tk shows it.
  std::string TabLabel(const std::string& key);

  // Every dialog that opens from now on: its title and first text, answered with its first
  // button. Checked every 20 ms for the rest of the session.
  void DialogsWatch(std::vector<std::string>* seen);

  App app;
  SysUnix sys;
  std::vector<std::string> chosen;
};
