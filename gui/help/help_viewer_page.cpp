// Loading a page into a viewer: reading, preparing and building it, then filling the topic
// list and the text and applying its spans, links and images.
#include <algorithm>

#include "help/text/help_file.h"
#include "help_viewer.h"
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/photo.h"
#include "widgets/tcl_call.h"
#include "widgets/text_tags.h"
#include "widgets/text_view.h"
#include "widgets/window.h"

namespace {

std::string Index(const HelpPosition& at) {
  return std::to_string(at.line) + "." + std::to_string(at.column);
}

void SpanApply(KitState& kit, HelpViewer& v, const HelpSpan& span) {
  std::string from = Index(span.from), to = Index(span.to);
  switch (span.kind) {
    case HelpSpanKind::Style:
      GuiTextTagAdd(kit, v.text, span.tag, from, to);
      return;
    case HelpSpanKind::Colour:
      v.pageTags.push_back(span.tag);
      GuiTextTagConfigure(kit, v.text, span.tag, {{"-foreground", span.value}});
      GuiTextTagAdd(kit, v.text, span.tag, from, to);
      return;
    case HelpSpanKind::Link: {
      v.pageTags.push_back(span.tag);
      GuiTextTagAdd(kit, v.text, "link", from, to);
      GuiTextTagAdd(kit, v.text, span.tag, from, to);
      HelpViewer* p = &v;
      GuiTextTagClickBind(kit, v.text, span.tag, [&kit, p, target = span.value, line = span.from.line] {
        JumpLink(kit, *p, target, {.clickedLine = line});
      });
      return;
    }
  }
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

// Images go in from the last to the first, so that none moves the place of another.
void ImagesPlace(KitState& kit, HelpViewer& v, const std::vector<HelpImage>& images) {
  for (auto it = images.rbegin(); it != images.rend(); ++it) {
    std::string image = ImageLoad(kit, v, it->source);
    if (image.empty()) continue;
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
  GuiTextSet(kit, v.text, "");
  GuiTextTagsDelete(kit, v.text, v.pageTags);
  for (const auto& image : v.pageImages) GuiPhotoDelete(kit, image);
  v.pageTags.clear();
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
  GuiTextSet(kit, v.text, HelpPageText(page));
  for (const auto& span : page.spans) SpanApply(kit, v, span);
  ImagesPlace(kit, v, page.images);
  for (const char* label : {kHelpHome, kHelpTop, kHelpBottom, kHelpFind, kHelpReload})
    ButtonEnable(kit, v, label, true);
  ButtonEnable(kit, v, kHelpPrevious, v.previous.has_value());
  ButtonEnable(kit, v, kHelpNext, v.next.has_value());
  GuiLabelSet(kit, v.location, HelpLocationLineGet(path, page.topics));
  GuiListboxSelectionClear(kit, v.topicList);
  KitUpdateIdle(kit);
}
