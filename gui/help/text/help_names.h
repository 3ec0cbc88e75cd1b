// Names, locations and sizes of the help viewer that need no window: the normalised name,
// link targets and history locations, the location line, the viewer's size and the image
// shrink factor, help paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Upper-case letters, digits and underscores of the name; everything else removed
// ("Getting started!" becomes "GETTINGSTARTED").
std::string AppBrowserLinkNameAdjust(std::string_view name);

// A link target split at its last "#": the file part (possibly empty) and the rest, which is
// a line number when made only of digits and a label otherwise.
struct HelpLinkParts {
  std::string file;
  std::optional<std::string> rest;
  bool IsLineNumber() const;
};
HelpLinkParts HelpLinkSplit(std::string_view target);

// A place in the history: a document in absolute "/" form, the highlighted line (0 for
// none), and the "link" mark (return there without highlighting).
struct HelpLocation {
  std::string document;
  int line = 0;
  bool link = false;
  // The target that leads back here: "document#line" (or the document alone).
  std::string Target() const;
};

// Pushes the location unless the stack's top names the same place (compared without the
// link mark and without a trailing "#1").
void PushLocation(std::vector<HelpLocation>& stack, HelpLocation location);

// A help page name as a path: absolute when it begins with "/" or with a drive letter,
// ":" and a slash or backslash, else relative to the help directory; every run of
// slashes and backslashes becomes one "/".
std::string HelpPathResolve(std::string_view name, std::string_view helpDir);
// A relative link file replaces the last component of the current document's name.
std::string HelpLinkFileResolve(std::string_view file, std::string_view currentDocument,
                                std::string_view helpDir);

// The location line for a page: "Section 3: Installation" for 03_install.smhtml whose
// first topic is "3. Installation", a single blank for other names.
std::string HelpLocationLineGet(std::string_view fileName, const std::vector<std::string>& topics);

// The viewer's fixed size: 0.64 x 0.50 of the screen when either setting is below 100.
struct HelpSize {
  int width;
  int height;
};
HelpSize HelpViewerSizeGet(int width, int height, int screenWidth, int screenHeight);

// Every how-many-th pixel an image keeps in the viewer (1 keeps them all).
int HelpImageShrinkFactor(int imageWidth, int imageHeight, int viewerWidth, int viewerHeight);
// The photo format of an image file by its extension ("gif", "jpeg", "png"), or empty.
std::string HelpImageFormatGet(std::string_view fileName);
