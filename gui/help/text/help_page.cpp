/*
 * Splits a prepared page into lines and passes each through two scans, which together leave
 * display text plus the data to apply to it. The first scan takes out NAME and TOPIC anchors and
 * fills the name map and topic rows; the second takes out formatting tags and records spans and
 * images at positions in the remaining text. Starts of spans wait in a map shared by the whole
 * page, so a span may cross lines, and one that is not closed by the end yields nothing. Lines
 * must arrive in page order, and the result is moved out once after the last one.
 */
#include "help_page.h"

#include <cctype>

#include "base/text_case.h"
#include "help_names.h"
#include "help_tags.h"

namespace {

// "COPY_LINE", "COPYLINE", "Copy-Line", ...: the two words with anything but letters between.
bool IsCopyLine(std::string_view value) {
  return AppBrowserLinkNameAdjust(value) == "COPYLINE" || AppBrowserLinkNameAdjust(value) == "COPY_LINE";
}

std::string TagsStrip(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A "<" that begins no valid tag is kept as ordinary text.
    if (text[i] == '<')
      if (auto tag = HelpTagAt(text, i)) {
        i = tag->end;
        continue;
      }
    out += text[i++];
  }
  return out;
}

// Characters of a UTF-8 text up to byte `bytes` (as Tk counts them).
int CharacterCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

class PageBuilder {
 public:
  explicit PageBuilder(bool usePrevNext) : usePrevNext_(usePrevNext) { page_.topics.push_back(""); }

  void Line(std::string_view raw, int number) {
    // Anchors go first because the second scan would leave an A tag without HREF in the text.
    // Their "</A>" survives to that scan, which removes it and ends a link only if one is open.
    std::string line = AnchorsTake(raw, number);
    page_.lines.push_back(FormattingTake(line, number));
  }

  HelpPage Take() { return std::move(page_); }

 private:
  void NameAdd(std::string_view name, HelpDestination destination) {
    std::string key = AppBrowserLinkNameAdjust(name);
    if (!key.empty()) page_.names[key] = std::move(destination);  // later entries win
  }

  void Topic(std::string_view value, std::string_view restOfLine, int number) {
    std::size_t arrow = value.find("=>");
    if (arrow != std::string_view::npos) {
      std::string text = TextTrim(value.substr(0, arrow), " ");
      std::string target = TextTrim(value.substr(arrow + 2), " ");
      std::string upper = TextUpperCopy(text);
      // "Next => 04_use.html" sets the next target and adds neither a row nor a name. With
      // usePrevNext off it becomes an ordinary topic leading to that target.
      if (usePrevNext_ && (upper == "PREVIOUS" || upper == "NEXT")) {
        (upper == "NEXT" ? page_.next : page_.previous) = target;
        return;
      }
      page_.topics.push_back(text);
      NameAdd(text, {0, target});
      return;
    }
    if (TextUpperCopy(TextTrimView(value, " ")) == "SEPARATOR") {
      page_.topics.push_back("");
      return;
    }
    std::string text(value);
    if (IsCopyLine(value)) {
      // The title is the text after the anchor: "3. <B>Install</B>. " becomes "3. Install".
      text = TextTrim(TagsStrip(restOfLine), " ");
      while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    }
    page_.topics.push_back(text);
    NameAdd(text, {number, ""});
  }

  // Removes the NAME and TOPIC anchors of a line and records them.
  std::string AnchorsTake(std::string_view raw, int number) {
    std::string line;
    line.reserve(raw.size());
    // Topics are held back until the line is complete, since a copied title needs the text after
    // the anchor with later anchors already removed. The stored offset counts bytes of the cleaned
    // line. As the line's NAME entries are recorded first, a topic with the same key replaces
    // them.
    std::vector<std::pair<std::string, std::size_t>> topics;  // value, position in `line`
    for (std::size_t i = 0; i < raw.size();) {
      if (raw[i] == '<') {
        auto tag = HelpTagAt(raw, i);
        if (tag && !tag->closing && tag->name == "A" && (tag->Find("NAME") || tag->Find("TOPIC"))) {
          if (const auto* name = tag->Find("NAME")) NameAdd(name->value, {number, ""});
          if (const auto* topic = tag->Find("TOPIC")) topics.emplace_back(topic->value, line.size());
          i = tag->end;
          continue;
        }
      }
      line += raw[i++];
    }
    for (const auto& [value, at] : topics) Topic(value, std::string_view(line).substr(at), number);
    return line;
  }

  void SpanStart(const std::string& kind, HelpPosition at, std::string value = "") {
    open_[kind] = {at, std::move(value)};
  }

  void SpanEnd(const std::string& kind, HelpPosition at) {
    auto it = open_.find(kind);
    if (it == open_.end()) return;
    auto [from, value] = it->second;
    open_.erase(it);
    if (kind == "link") {
      // Numbers are given when a span closes, so tags follow the order of the end tags, which is
      // also the order of the spans.
      page_.spans.push_back({HelpSpanKind::Link, "link" + std::to_string(++links_), value, from, at});
    } else if (kind == "font") {
      if (!value.empty())
        page_.spans.push_back({HelpSpanKind::Colour, "colour" + std::to_string(++colours_), value, from, at});
    } else {
      page_.spans.push_back({HelpSpanKind::Style, kind, "", from, at});
    }
  }

  // Applies one recognised tag; false leaves the tag in the text as written.
  bool Formatting(const HelpTag& tag, HelpPosition at) {
    static const std::map<std::string, std::string> styles = {
        {"B", "bold"},  {"CENTER", "center"}, {"EM", "italics"},   {"I", "italics"},
        {"U", "underline"}, {"CODE", "code"}, {"PRE", "pre"},   {"PREBOLD", "prebold"}, {"WRAP", "wrap"},
        {"FONT", "font"}, {"A", "link"}};
    if (tag.name == "A" && !tag.closing && !tag.attributes.empty()) {
      const auto* href = tag.Find("HREF");
      if (!href) return false;
      SpanStart("link", at, href->value);
      return true;
    }
    if (tag.name == "FONT" && !tag.closing) {
      const auto* colour = tag.Find("COLOR");
      // A missing or invalid colour is stored as an empty value, so the matching "</FONT>" closes
      // the entry without making a span.
      SpanStart("font", at, colour && ColourValid(colour->value) ? colour->value : "");
      return true;
    }
    if (tag.name == "IMG" && !tag.closing) {
      const auto* src = tag.Find("SRC");
      if (!src) return false;
      std::string source;
      for (char c : src->value)
        if (c != ' ' && c != '"') source += c;
      page_.images.push_back({at, source});
      return true;
    }
    // Other tags with attributes stay visible as text. The lexer rejects attributes on closing
    // tags, so this concerns opening tags only.
    if (!tag.attributes.empty()) return false;
    auto style = styles.find(tag.name);
    if (style == styles.end()) return true;  // letters without meaning: removed
    if (tag.closing) {
      SpanEnd(style->second, at);
    } else if (tag.name != "A") {
      // A bare "<A>" has no target, so it is removed without opening a link.
      SpanStart(style->second, at);
    }
    return true;
  }

  static bool ColourValid(std::string_view value) {
    // Accepts "#" and six hex digits, such as "#00ff7F"; "red" and "#f00" are refused.
    if (value.size() != 7 || value[0] != '#') return false;
    for (char c : value.substr(1))
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }

  std::string FormattingTake(std::string_view line, int number) {
    std::string out;
    out.reserve(line.size());
    int column = 0;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '<') {
        auto tag = HelpTagAt(line, i);
        if (tag && Formatting(*tag, {number, column})) {
          i = tag->end;
          continue;
        }
        if (tag) {
          // The tag is copied whole instead of being scanned further, so a tag-like piece inside a
          // quoted value is not taken as formatting.
          std::string_view written = line.substr(i, tag->end - i);
          out.append(written);
          column += CharacterCount(written);
          i = tag->end;
          continue;
        }
      }
      // UTF-8 continuation bytes do not advance the column. In "a<B>é</B>c" the span runs from
      // column 1 to 2, although "é" takes two bytes.
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
      out += line[i++];
    }
    return out;
  }

  bool usePrevNext_;
  HelpPage page_;
  // Kind of span to its start position and value, for spans still waiting for their end tag.
  std::map<std::string, std::pair<HelpPosition, std::string>> open_;
  int links_ = 0;
  int colours_ = 0;
};

}  // namespace

HelpPage HelpPageBuild(std::string_view prepared, bool usePrevNext) {
  PageBuilder builder(usePrevNext);
  std::string_view text = prepared;
  // One final line feed ends the last line rather than starting another: "a\nb\n" gives two lines.
  // An empty page still gives one empty line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  int number = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    builder.Line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), ++number);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return builder.Take();
}

std::string HelpPageText(const HelpPage& page) {
  std::string text;
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    if (i) text += '\n';
    text += page.lines[i];
  }
  return text;
}
