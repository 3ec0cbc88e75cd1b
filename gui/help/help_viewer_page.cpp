// Loading a page into a viewer: reading, preparing and building it, then filling the topic
// list and the text and applying its spans, links and images.
#include <algorithm>
#include <map>

#include "help/text/help_file.h"
#include "help_viewer.h"
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/marked_text.h"
#include "widgets/photo.h"
#include "widgets/tcl_call.h"
#include "widgets/text_tags.h"
#include "widgets/text_view.h"
#include "widgets/window.h"

namespace {

std::string Index(const HelpPosition& at) {
  return std::to_string(at.line) + "." + std::to_string(at.column);
}

// The byte column of a character column of a line (the page counts characters).
int ByteColumn(const std::vector<std::string>& lines, const HelpPosition& at) {
  if (at.line < 1 || at.line > static_cast<int>(lines.size())) return at.column;
  const std::string& line = lines[static_cast<size_t>(at.line) - 1];
  int chars = 0;
  size_t i = 0;
  for (; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    if (chars == at.column) break;
    ++chars;
  }
  return static_cast<int>(i);
}

// The page's styles in their order of priority (later wins), then one per span colour. The
// preformatted fonts win over bold and italics, so that a label marked bold inside a table
// keeps the table's columns.
std::vector<MarkedStyle> PageStyles(const HelpViewer& v) {
  const auto& s = v.settings;
  return {{"wrap", {{"-wrap", s.UseWrap ? "word" : "none"}}},
          {"bold", {{"-font", v.fontTextBold}}},
          {"italics", {{"-font", v.fontTextItalic}}},
          {"pre", {{"-font", v.fontPre}, {"-wrap", "none"}}},
          {"prebold", {{"-font", v.fontPreBold}, {"-wrap", "none"}}},
          {"code", {{"-font", v.fontPre}}},
          {"center", {{"-justify", "center"}}},
          {"underline", {{"-underline", "1"}}},
          {"link", {{"-foreground", s.ColorLink}, {"-underline", "1"}}}};
}

// The page's spans as the marked view's ranges and links; the link targets stay here.
MarkedMarkup PageMarkup(HelpViewer& v, const HelpPage& page) {
  MarkedMarkup markup;
  markup.styles = PageStyles(v);
  markup.linkColours = {v.settings.ColorLink};
  std::map<std::string, int> styleIndex;
  for (size_t i = 0; i < markup.styles.size(); ++i) styleIndex[markup.styles[i].tag] = static_cast<int>(i);
  auto style = [&](const std::string& tag, const KitOptions& options) {
    auto [it, added] = styleIndex.emplace(tag, static_cast<int>(markup.styles.size()));
    if (added) markup.styles.push_back({tag, options});
    return it->second;
  };
  for (const HelpSpan& span : page.spans) {
    int styleOf = 0, linkId = -1;
    switch (span.kind) {
      case HelpSpanKind::Style:
        styleOf = style(span.tag, {});
        break;
      case HelpSpanKind::Colour:
        styleOf = style("colour" + span.value, {{"-foreground", span.value}});
        break;
      case HelpSpanKind::Link:
        styleOf = styleIndex.at("link");
        linkId = static_cast<int>(v.linkTargets.size());
        v.linkTargets.push_back(span.value);
        v.linkLines.push_back(span.from.line);
        break;
    }
    // A span over several lines (a paragraph, a preformatted block) is a range per line.
    const int lastLine = std::min(span.to.line, static_cast<int>(page.lines.size()));
    for (int line = span.from.line; line <= lastLine; ++line) {
      const int from = line == span.from.line ? ByteColumn(page.lines, span.from) : 0;
      const int to = line == span.to.line ? ByteColumn(page.lines, span.to)
                                          : static_cast<int>(page.lines[static_cast<size_t>(line) - 1].size());
      markup.ranges.push_back({line, from, to, styleOf});
      if (linkId >= 0) markup.links.push_back({line, from, to, linkId, 0, true});
    }
  }
  return markup;
}

// Loads the image file, shrunk to fit the viewer; empty when it cannot be shown.
std::string ImageLoad(KitState& kit, HelpViewer& v, const std::string& source) {
  std::string path = HelpPathResolve(source, v.env.helpDir);
  std::string format = HelpImageFormatGet(path);
  if (format.empty() || !HelpImageFileQuery(path)) return "";
  std::string image = GuiPhotoLoad(kit, path, format);
  if (image.empty()) return "";
  GuiPhotoSize size = GuiPhotoSizeGet(kit, image);
  int factor = HelpImageShrinkFactor(size.width, size.height, v.size.width, v.size.height);
  if (factor == 1) return image;
  std::string shrunk = GuiPhotoShrink(kit, image, factor);
  GuiPhotoDelete(kit, image);
  return shrunk;
}

// Images go in from the last to the first, so that none moves the place of another; the
// line of an image gets its tags first, so that the image shifts none of them.
void ImagesPlace(KitState& kit, HelpViewer& v, const std::vector<HelpImage>& images) {
  for (auto it = images.rbegin(); it != images.rend(); ++it) {
    std::string image = ImageLoad(kit, v, it->source);
    if (image.empty()) continue;
    GuiMarkedTextRealise(kit, v.text, it->at.line, it->at.line);
    v.pageImages.push_back(image);
    GuiTextImageInsert(kit, v.text, Index(it->at), image);
  }
}

void ButtonEnable(KitState& kit, HelpViewer& v, const char* label, bool enabled) {
  auto it = v.buttons.find(label);
  if (it != v.buttons.end()) GuiWidgetStateSet(kit, it->second, enabled);
}

// A page that cannot be read: its two lines shown as they are.
HelpPage HelpPageMissing(const std::string& path) {
  HelpPage page;
  page.lines = {"Error 404:", "Couldn't read " + path};
  page.topics = {""};
  return page;
}

}  // namespace

void HelpViewerPageClear(KitState& kit, HelpViewer& v) {
  GuiListboxSet(kit, v.topicList, {});
  GuiMarkedTextClear(kit, v.text);
  for (const auto& image : v.pageImages) GuiPhotoDelete(kit, image);
  v.linkTargets.clear();
  v.linkLines.clear();
  v.pageImages.clear();
  v.names.clear();
  v.lineCount = 0;
  v.highlighted = 0;
  v.previous.reset();
  v.next.reset();
}

void HelpViewerLoadFile(KitState& kit, HelpViewer& v, const std::string& name) {
  if (name == v.document) return;
  HelpViewerPageClear(kit, v);
  v.document = name;
  GuiWidgetConfigure(kit, v.topicList, {{"-font", v.fontIndex}});
  std::string path = HelpPathResolve(name, v.env.helpDir);
  std::optional<std::string> read = HelpPageRead(path);
  HelpPage page = read ? HelpPageBuild(HelpMarkupPrepare(*read, v.env.substitutions), v.settings.UsePrevNext)
                       : HelpPageMissing(path);
  v.lineCount = static_cast<int>(page.lines.size());
  v.names = std::move(page.names);
  v.previous = page.previous;
  v.next = page.next;
  GuiListboxSet(kit, v.topicList, page.topics);
  MarkedMarkup markup = PageMarkup(v, page);
  GuiMarkedTextSet(kit, v.text, HelpPageText(page), std::move(markup));
  ImagesPlace(kit, v, page.images);
  for (const char* label : {kHelpHome, kHelpTop, kHelpBottom, kHelpFind, kHelpReload})
    ButtonEnable(kit, v, label, true);
  ButtonEnable(kit, v, kHelpPrevious, v.previous.has_value());
  ButtonEnable(kit, v, kHelpNext, v.next.has_value());
  GuiLabelSet(kit, v.location, HelpLocationLineGet(path, page.topics));
  GuiListboxSelectionClear(kit, v.topicList);
  KitUpdateIdle(kit);
}
