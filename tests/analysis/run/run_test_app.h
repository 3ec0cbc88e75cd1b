// A program without a window for the run's tests: the default project open, every checkbox
// registered, dialogs recorded and answered from a script, a private directory for files.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app.h"

struct RunTestApp {
  RunTestApp();
  ~RunTestApp();
  // A file in the private directory with the given text; returns its path.
  std::string Make(const std::string& name, const std::string& text = "      end\n");
  // An executable shell script in the private directory.
  std::string Script(const std::string& name, const std::string& body);
  static std::string Slurp(const std::string& path);
  // Applies the dependency rule to the registered controls, as the setup screen does.
  void Dependencies();

  std::filesystem::path dir;
  std::unique_ptr<App> app;
  std::deque<std::string> replies;     // answers to the next dialogs (default: first button)
  std::vector<std::string> dialogs;    // "title: text" of each dialog shown
  std::vector<std::vector<std::string>> buttons;  // the labels each dialog offered
  std::string status;
};
