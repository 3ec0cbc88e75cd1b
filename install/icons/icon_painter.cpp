// Build step: draws the toolbar images, the logo and its ten wait frames, and the pictures
// of the help pages, and writes them as GIF files into the folder named by the only argument;
// the help pictures also as PDF files, for the manuals, and the program's icon as a PNG file
// of each size named after the folder (kelvane-SIZE.png), for the desktop's icon theme.
//   icon_painter OUTPUT-FOLDER [ICON-SIZE...]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_writer.h"
#include "help_pictures.h"
#include "logo_art.h"
#include "pdf_writer.h"
#include "toolbar_icons.h"

namespace {

using kelvane::icons::Canvas;

// The colour the images are shown on (the toolbar's background).
constexpr kelvane::icons::Rgb kToolbarBackground{0xd9, 0xd9, 0xd9};

bool BytesWrite(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path part = path;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  return !error;
}

// Writes one image file into the folder; says so on standard error when it cannot.
bool ImageWrite(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  if (BytesWrite(folder / name, bytes)) return true;
  std::cerr << "icon_painter: cannot write " << (folder / name).string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> iconSizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) argc = 0;  // a bad size gives the usage
    iconSizes.push_back(size);
  }
  if (argc < 2) {
    std::cerr << "usage: icon_painter OUTPUT-FOLDER [ICON-SIZE...]\n";
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::vector<std::pair<std::string, std::function<Canvas()>>> images = {
      {"new.gif", kelvane::icons::NewIconDraw},   {"open.gif", kelvane::icons::OpenIconDraw},
      {"save.gif", kelvane::icons::SaveIconDraw}, {"test.gif", kelvane::icons::TestIconDraw},
      {"help.gif", kelvane::icons::HelpIconDraw}, {"bug.gif", kelvane::icons::BugIconDraw},
      {"config.gif", kelvane::icons::ConfigIconDraw},
      {"qzlogo.gif", [] { return kelvane::icons::AppIconDraw(kelvane::icons::kLogoSize); }},
      {"mainwindow.gif", kelvane::icons::MainWindowPlanDraw},
  };
  for (int frame = 0; frame < kelvane::icons::kLogoFrames; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "qzrock%02d.gif", frame + 1);
    images.emplace_back(name, [frame] { return kelvane::icons::LogoFrameDraw(frame); });
  }
  for (const auto& [name, draw] : images) {
    const auto image = draw().Quantize(kToolbarBackground);
    if (!ImageWrite(folder, name, kelvane::icons::GifEncode(image))) return 1;
  }
  // The help pictures also as PDF, for the manuals.
  const auto plan = kelvane::icons::MainWindowPlanDraw().Quantize(kToolbarBackground);
  if (!ImageWrite(folder, "mainwindow.pdf", kelvane::icons::PdfImageEncode(plan, kToolbarBackground))) return 1;
  for (int size : iconSizes) {
    const std::string name = "kelvane-" + std::to_string(size) + ".png";
    if (!ImageWrite(folder, name, kelvane::icons::PngEncode(kelvane::icons::AppIconDraw(size).Straight()))) return 1;
  }
  return 0;
}
