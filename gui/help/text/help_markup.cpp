#include "help_markup.h"

#include <array>
#include <utility>

#include "base/text_case.h"
#include "base/text_lines.h"
#include "help_tags.h"

namespace {

// A line break written as <BR>: kept through the flowing of text (where single line feeds
// become blanks) and turned into a line feed there. Step one deletes this byte from pages.
constexpr char kBreak = '\x01';

// Replaces every occurrence of each `from` (ignoring case) by its `to`, in one pass.
std::string ReplaceAllNoCase(std::string_view text,
                             const std::vector<std::pair<std::string_view, std::string>>& pairs) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '<') {
      for (const auto& [from, to] : pairs) {
        if (TextAtNoCase(text, i, from)) {
          out += to;
          i += from.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string Link(std::string_view target, std::string_view text) {
  return "<A HREF=\"" + std::string(target) + "\">" + std::string(text) + "</A>";
}

// Which kind of preformatted block a tag at `at` opens or closes: 0 none, else its length.
std::size_t BlockTagAt(std::string_view text, std::size_t at, bool closing) {
  for (std::string_view tag : closing ? std::array<std::string_view, 2>{"</PREBOLD>", "</PRE>"}
                                      : std::array<std::string_view, 2>{"<PREBOLD>", "<PRE>"})
    if (TextAtNoCase(text, at, tag)) return tag.size();
  return 0;
}

std::string TrimBlanksRight(std::string s) {
  while (!s.empty() && TextIsSpace(s.back())) s.pop_back();
  return s;
}

// A flowing stretch: runs of two or more line feeds become one empty line, single line
// feeds blanks; the text is wrapped in WRAP tags (surrounding paragraph breaks stay outside).
std::string FlowStretch(std::string_view stretch, bool afterBlock) {
  std::string flowed;
  for (std::size_t i = 0; i < stretch.size();) {
    if (stretch[i] == kBreak) {
      // The white space after a break is the source's own layout: dropped, so that the next
      // line starts at its first word. Two or more line feeds there still make a paragraph.
      std::size_t feeds = 0;
      for (++i; i < stretch.size() && (stretch[i] == ' ' || stretch[i] == '\n'); ++i) feeds += stretch[i] == '\n';
      flowed += feeds >= 2 ? "\n\n" : "\n";
      continue;
    }
    if (stretch[i] != '\n') {
      flowed += stretch[i++];
      continue;
    }
    std::size_t run = 0;
    while (i < stretch.size() && stretch[i] == '\n') ++i, ++run;
    flowed += run >= 2 ? "\n\n" : " ";
  }
  std::size_t first = 0;
  if (afterBlock) {
    while (first < flowed.size() && flowed[first] == ' ') ++first;
    if (first < flowed.size() && flowed[first] == '\n') ++first;
  }
  std::size_t last = flowed.size();
  while (last > first && TextIsSpace(flowed[last - 1]) && flowed[last - 1] != '\n') --last;
  std::size_t bodyEnd = last;
  while (bodyEnd > first && flowed[bodyEnd - 1] == '\n') --bodyEnd;
  std::size_t bodyBegin = first;
  while (bodyBegin < bodyEnd && flowed[bodyBegin] == '\n') ++bodyBegin;
  std::string out = flowed.substr(first, bodyBegin - first);
  if (bodyEnd > bodyBegin) out += "<WRAP>" + flowed.substr(bodyBegin, bodyEnd - bodyBegin) + "</WRAP>";
  out += flowed.substr(bodyEnd, last - bodyEnd);
  return out;
}

}  // namespace

std::string HelpDocDirGet(std::string_view progDir, char slash) {
  std::string dir(progDir);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  std::size_t cut = dir.find_last_of("/\\");
  std::string last = cut == std::string::npos ? dir : dir.substr(cut + 1);
  if (TextUpperCopy(last) == "MAIN") dir.erase(cut == std::string::npos ? 0 : cut);
  return dir + slash + "doc";
}

std::string HelpControlBytesClean(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0' || c == '\x01' || c == '\x02') continue;
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      continue;
    }
    out += c == '\t' ? ' ' : c == '\f' ? '\n' : c;
  }
  return out;
}

std::string HelpSimpleTagsReplace(std::string_view text) {
  return ReplaceAllNoCase(text, {{"<P>", "\n\n"}, {"<BR>", std::string(1, kBreak)}, {"<GT>", ">"}, {"<LT>", "<"}});
}

std::string HelpCommentsDelete(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "<!--") == 0) {
      std::size_t gt = text.find('>', i + 4);
      if (gt != std::string_view::npos && gt >= i + 6 && text.compare(gt - 2, 2, "--") == 0) {
        // A comment on a line of its own goes with its line feed, so that it leaves no
        // blank in front of the text after it.
        bool ownLine = (out.empty() || out.back() == '\n') && gt + 1 < text.size() && text[gt + 1] == '\n';
        i = gt + (ownLine ? 2 : 1);
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string HelpShorthandsExpand(std::string_view text, const HelpSubstitutions& subst) {
  std::string rule = "\n<PRE>" + std::string(100, '-') + "</PRE>\n";
  return ReplaceAllNoCase(text, {
      {"<HBLOCK>", "<FONT COLOR=\"#000088\">"}, {"</HBLOCK>", "</FONT>"},
      {"<NOTE>", "<FONT COLOR=\"#880000\">"}, {"</NOTE>", "</FONT>"},
      {"<REFBOOK>", "<FONT COLOR=\"#006600\">"}, {"</REFBOOK>", "</FONT>"},
      // What the program itself shows: a label (<UI>), a menu path (<MENU>) or a key
      // (<KEY>); bold, and checked against the program by the help tests.
      {"<UI>", "<B>"}, {"</UI>", "</B>"}, {"<MENU>", "<B>"}, {"</MENU>", "</B>"},
      {"<KEY>", "<B>"}, {"</KEY>", "</B>"},
      {"<$DOCDIR>", subst.docDir}, {"<$MANFILE>", subst.manFile},
      {"<$GUIFILE>", subst.guiFile}, {"<$PROGREV>", subst.progRev},
      {"<LINKMAN>", Link("manual.smhtml", "Kelvane manual")},
      {"<GUIMAN>", Link("manual.smhtml", "Kelvane GUI User's Guide")},
      {"<HR>", rule},
      // Bold preformatted blocks, in every spelling, become PREBOLD blocks.
      {"<B><PRE>", "<PREBOLD>"}, {"<PRE><B>", "<PREBOLD>"}, {"<BP>", "<PREBOLD>"},
      {"</B></PRE>", "</PREBOLD>"}, {"</PRE></B>", "</PREBOLD>"}, {"</BP>", "</PREBOLD>"},
  });
}

std::string HelpBlocksFlow(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  bool afterBlock = false;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = i, openLength = 0;
    for (; open < text.size(); ++open)
      if (text[open] == '<' && (openLength = BlockTagAt(text, open, false)) != 0) break;
    out += FlowStretch(text.substr(i, open - i), afterBlock);
    if (open >= text.size()) break;
    bool bold = openLength == 9;
    out = TrimBlanksRight(std::move(out));
    if (!out.empty()) out += '\n';
    out += bold ? "<PREBOLD>" : "<PRE>";
    std::size_t body = open + openLength;
    while (body < text.size() && text[body] == '\n') ++body;
    std::size_t close = body, closeLength = 0;
    for (; close < text.size(); ++close)
      if (text[close] == '<' && (closeLength = BlockTagAt(text, close, true)) != 0) break;
    std::size_t bodyEnd = close;
    while (bodyEnd > body && TextIsSpace(text[bodyEnd - 1])) --bodyEnd;
    for (char c : text.substr(body, bodyEnd - body)) out += c == kBreak ? '\n' : c;
    if (close >= text.size()) break;  // an unclosed block runs to the end of the page
    out += bold ? "</PREBOLD>\n" : "</PRE>\n";
    i = close + closeLength;
    afterBlock = true;
  }
  return out;
}

std::string HelpAttributesQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      auto tag = HelpTagAt(text, i);
      if (tag && !tag->closing && (tag->name == "A" || tag->name == "FONT" || tag->name == "IMG")) {
        out += HelpTagWrite(*tag);
        i = tag->end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string HelpAnchorSpaceTrim(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      auto tag = HelpTagAt(text, i);
      if (tag && !tag->closing && tag->name == "A" && tag->end < text.size() &&
          TextIsSpace(text[tag->end])) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out.append(text.substr(i, tag->end - i));
        i = tag->end;
        while (i < text.size() && TextIsSpace(text[i])) ++i;
        continue;
      }
      if (tag) {
        out.append(text.substr(i, tag->end - i));
        i = tag->end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string HelpMarkupPrepare(std::string_view page, const HelpSubstitutions& subst) {
  std::string text = HelpControlBytesClean(page);
  text = TextLineFeedRunsCollapse(HelpCommentsDelete(HelpSimpleTagsReplace(text)));
  text = HelpShorthandsExpand(text, subst);
  text = HelpBlocksFlow(text);
  text = HelpAttributesQuote(text);
  text = HelpAnchorSpaceTrim(TextLineFeedRunsCollapse(text));
  text = TrimBlanksRight(std::move(text));
  return text + "\n";
}
