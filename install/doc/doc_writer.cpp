// Build step: writes the groff (ms) sources of the two manuals.
//   doc_writer gui HELP-FOLDER OUT.ms   the GUI guide, made from the help pages themselves
//   doc_writer man BODY.ms OUT.ms       the analyzer's reference: the written body, then the
//                                       default switches and the message catalogue of brask
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "help_file.h"
#include "help_markup.h"
#include "help_names.h"
#include "help_page.h"
#include "messages.h"
#include "options.h"

namespace {

namespace fs = std::filesystem;

// Text for groff: backslashes escaped, a leading dot or quote made harmless.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\e") : std::string(1, c);
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// Font changes at columns of each line, from the bold and italic spans.
using LineFonts = std::map<int, std::multimap<int, std::string>>;

void SpanFonts(const HelpSpan& span, LineFonts& fonts, const std::vector<std::string>& lines) {
  std::string font = span.tag == "bold" || span.tag == "prebold" ? "\\fB" : span.tag == "italics" ? "\\fI" : "";
  if (font.empty()) return;
  for (int line = span.from.line; line <= span.to.line && line <= static_cast<int>(lines.size()); ++line) {
    int from = line == span.from.line ? span.from.column : 0;
    int to = line == span.to.line ? span.to.column : static_cast<int>(lines[line - 1].size());
    fonts[line].emplace(from, font);
    fonts[line].emplace(to, "\\fP");
  }
}

std::string LineWithFonts(const std::string& line, const std::multimap<int, std::string>* marks) {
  if (!marks) return Escape(line);
  std::string out;
  int column = 0;
  auto it = marks->begin();
  for (char c : line) {
    for (; it != marks->end() && it->first <= column; ++it) out += it->second;
    out += c == '\\' ? std::string("\\e") : std::string(1, c);
    ++column;
  }
  for (; it != marks->end(); ++it) out += it->second;
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

bool InPre(const HelpPage& page, int line) {
  for (const auto& span : page.spans)
    if ((span.tag == "pre" || span.tag == "prebold") && span.from.line <= line && line <= span.to.line) return true;
  return false;
}

void PageWrite(std::ostream& out, const fs::path& path, const HelpSubstitutions& subst) {
  auto text = HelpPageRead(path.string());
  if (!text) return;
  HelpPage page = HelpPageBuild(HelpMarkupPrepare(*text, subst));
  std::string title = HelpLocationLineGet(path.filename().string(), page.topics);
  out << ".bp\n.NH 1\n" << Escape(title.substr(title.find(": ") == std::string::npos ? 0 : title.find(": ") + 2)) << "\n";
  LineFonts fonts;
  for (const auto& span : page.spans) SpanFonts(span, fonts, page.lines);
  bool pre = false;
  bool first = true;
  for (int n = 1; n <= static_cast<int>(page.lines.size()); ++n) {
    if (first) {  // the heading line is the title written above
      first = false;
      continue;
    }
    const std::string& line = page.lines[n - 1];
    bool now = InPre(page, n);
    if (now != pre) out << (now ? ".DS L\n.ft CW\n.ps 9\n" : ".ps\n.ft\n.DE\n");
    pre = now;
    auto marks = fonts.find(n);
    std::string written = LineWithFonts(line, marks == fonts.end() ? nullptr : &marks->second);
    if (pre) {
      out << (written.empty() ? "\\&" : written) << "\n";
    } else if (line.empty()) {
      out << ".PP\n";
    } else {
      out << written << "\n";
    }
  }
  if (pre) out << ".ps\n.ft\n.DE\n";
  for (const auto& image : page.images)
    out << ".PP\n\\fI(The help shows a picture here: " << Escape(image.source) << ".)\\fP\n";
}

int GuiGuide(const fs::path& helpDir, const fs::path& outPath) {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(helpDir)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".smhtml" && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
      pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  HelpSubstitutions subst{.docDir = "braskgui.dir/doc", .progRev = "7.1"};
  std::ofstream out(outPath);
  out << ".TL\nKelvane GUI User's Guide\n.AU\nTarrowin Software\n.AB no\n"
         "This guide holds the pages of the program's own help (F1), one chapter each.\n.AE\n";
  for (const auto& page : pages) PageWrite(out, page, subst);
  return out.flush() ? 0 : 1;
}

int AnalyzerReference(const fs::path& bodyPath, const fs::path& outPath) {
  std::ifstream body(bodyPath);
  std::stringstream text;
  text << body.rdbuf();
  std::ofstream out(outPath);
  out << text.str();
  out << ".bp\n.NH 1\nDefault switches\n.PP\nWithout switches brask behaves as if given:\n.DS L\n.ft CW\n";
  for (const auto& sw : brask::OptionDefaultsList()) out << Escape(sw) << "\n";
  out << ".ft\n.DE\n.NH 1\nMessages\n.PP\n"
         "Every message has a number and a class. Errors are always reported; warnings with \\fB-w\\fP; "
         "FYIs with \\fB-f\\fP. \\fB-O\\fP\\fIn\\fP switches message \\fIn\\fP off, \\fB-O+\\fP\\fIn\\fP on; "
         "\\fB-Oall\\fP and \\fB-O+all\\fP act on all. In the texts, ... stands for a name or number filled in.\n";
  for (const auto& message : brask::MessageCatalogue()) {
    const char* cls = message.cls == brask::MsgClass::Error ? "Error" : message.cls == brask::MsgClass::Warning ? "Warning" : "FYI";
    std::string t = message.text;
    for (std::size_t at; (at = t.find("{}")) != std::string::npos;) t.replace(at, 2, "...");
    out << ".IP \"\\fB" << message.number << "\\fP " << cls << "\" 12\n" << Escape(t) << "\n";
  }
  return out.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "gui") return GuiGuide(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "man") return AnalyzerReference(argv[2], argv[3]);
  std::cerr << "usage: doc_writer gui HELP-FOLDER OUT.ms | doc_writer man BODY.ms OUT.ms\n";
  return 2;
}
