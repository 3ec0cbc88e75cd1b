// Build step: writes the groff (ms) sources of the two manuals, each with a cover (title,
// version, date), the PDF's title and author, numbered headings that enter the table of
// contents and the PDF outline, and code set in a constant-width font with ASCII quotes.
//   doc_writer gui HELP-FOLDER OUT.ms PICTURE-FOLDER VERSION DATE
//       the GUI guide, made from the help pages themselves, with their pictures (PDF forms)
//   doc_writer man BODY.ms OUT.ms VERSION DATE
//       the analyzer's reference: the written body, then the default switches and the
//       message catalogue of brask
//   doc_writer page BODY.man OUT.1 HELP-FOLDER MANUALS-FOLDER VERSION DATE
//       the manual page kelvane(1): its title line, the written body, then the chapters of
//       the help, their titles taken from the help pages themselves, and the folder where the
//       manuals are installed
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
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

// The manuals' common parts: the document's information (title, author; the PDF keeps
// them), the cover with version and date, headings that also enter the table of contents
// and the PDF outline, and text escaped for groff.
struct Cover {
  std::string title, subtitle, version, date;
};
constexpr const char* kAuthor = "Tarrowin Software";

// Characters that groff would set as typographic glyphs where code needs the ASCII ones.
std::string AsciiEscape(char c) {
  switch (c) {
    case '\'': return "\\(aq";
    case '`': return "\\(ga";
    case '~': return "\\(ti";
    case '^': return "\\(ha";
    case '"': return "\\(dq";
    default: return std::string(1, c);
  }
}

// One character of text for groff: a backslash escaped; in code (a preformatted block or a
// code span) every quote, tilde and caret as its ASCII glyph; in prose tilde and caret.
std::string CharEscape(char c, bool code) {
  if (c == '\\') return "\\e";
  if (code || c == '~' || c == '^') return AsciiEscape(c);
  return std::string(1, c);
}

// A line that begins with a dot or a quote would be a request: made harmless.
std::string LineStartGuard(std::string line) {
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line = "\\&" + line;
  return line;
}

std::string Escape(const std::string& text, bool code = false) {
  std::string out;
  for (char c : text) out += CharEscape(c, code);
  return LineStartGuard(out);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\\(dq") : std::string(1, c);
  return out + "\"";
}

void CoverWrite(std::ostream& out, const Cover& cover, const std::string& abstract) {
  // The cover's macros come first: they must precede anything that starts the first page.
  out << ".\\\" Written by doc_writer: do not edit.\n"
      << ".RP no\n.ND " << Quoted(cover.date) << "\n"
      << ".TL\n" << Escape(cover.title) << "\n.br\n" << Escape(cover.subtitle) << "\n.br\n"
      << "Version " << Escape(cover.version) << "\n"
      << ".AU\n" << kAuthor << "\n.AB no\n" << abstract << "\n.AE\n"
      << ".pdfinfo /Title " << cover.title << "\n"
      << ".pdfinfo /Author " << kAuthor << "\n"
      << ".pdfinfo /Subject " << cover.subtitle << "\n";
}

// A numbered heading, with its entry in the table of contents and the PDF outline.
void HeadingWrite(std::ostream& out, int level, const std::string& title) {
  out << ".NH " << level << "\n" << Escape(title) << "\n"
      << ".XS \\n[PN]" << (level > 1 ? " 2n" : "") << "\n\\*[SN] " << Escape(title) << "\n.XE\n"
      << ".pdfhref O " << level << " " << Quoted(title) << "\n";
}

// The table of contents comes last (the ms macros know the page numbers only then).
void ContentsWrite(std::ostream& out) { out << ".TC\n"; }

// Font changes at columns of each line, from the bold, italic and code spans.
using LineFonts = std::map<int, std::multimap<int, std::string>>;

void SpanFonts(const HelpSpan& span, LineFonts& fonts, const std::vector<std::string>& lines, bool inPre) {
  std::string font;
  if (span.tag == "bold" || span.tag == "prebold") font = inPre ? "\\f(CB" : "\\fB";
  else if (span.tag == "italics") font = inPre ? "" : "\\fI";
  else if (span.tag == "code") font = "\\f(CW";
  if (font.empty()) return;
  for (int line = span.from.line; line <= span.to.line && line <= static_cast<int>(lines.size()); ++line) {
    int from = line == span.from.line ? span.from.column : 0;
    int to = line == span.to.line ? span.to.column : static_cast<int>(lines[line - 1].size());
    fonts[line].emplace(from, font);
    fonts[line].emplace(to, inPre ? "\\f(CW" : "\\fR");
  }
}

bool InPre(const HelpPage& page, int line) {
  for (const auto& span : page.spans)
    if ((span.tag == "pre" || span.tag == "prebold") && span.from.line <= line && line <= span.to.line) return true;
  return false;
}

// Which columns of a line are in a code span.
std::vector<bool> CodeColumns(const HelpPage& page, int line, size_t width) {
  std::vector<bool> code(width, false);
  for (const auto& span : page.spans) {
    if (span.tag != "code" || line < span.from.line || line > span.to.line) continue;
    size_t from = line == span.from.line ? static_cast<size_t>(span.from.column) : 0;
    size_t to = line == span.to.line ? static_cast<size_t>(span.to.column) : width;
    for (size_t c = from; c < std::min(to, width); ++c) code[c] = true;
  }
  return code;
}

std::string LineWithFonts(const std::string& line, const std::multimap<int, std::string>* marks,
                          const std::vector<bool>& code, bool pre) {
  std::string out;
  int column = 0;
  std::multimap<int, std::string> none;
  const auto& m = marks ? *marks : none;
  auto it = m.begin();
  for (char c : line) {
    for (; it != m.end() && it->first <= column; ++it) out += it->second;
    out += CharEscape(c, pre || code[static_cast<size_t>(column)]);
    ++column;
  }
  for (; it != m.end(); ++it) out += it->second;
  return LineStartGuard(out);
}

// The lines of a page that are headings: those its topics lead to, but its title line.
std::set<int> HeadingLines(const HelpPage& page) {
  std::set<int> lines;
  for (const auto& topic : page.topics) {
    if (topic.empty()) continue;
    auto found = page.names.find(AppBrowserLinkNameAdjust(topic));
    if (found != page.names.end() && found->second.line > 1) lines.insert(found->second.line);
  }
  return lines;
}

// A picture where the page has it: its PDF form from the pictures' folder, centred.
void PictureWrite(std::ostream& out, const fs::path& pictures, const std::string& source) {
  fs::path pdf = pictures / fs::path(source).replace_extension(".pdf");
  if (!fs::is_regular_file(pdf)) return;
  out << ".PDFPIC -C " << pdf.string() << " 4i\n";
}

// A block of flowing lines (its lines end in <BR>) is set flush left, line under line; a
// paragraph of one line as an indented paragraph.
bool BlockOfLines(const HelpPage& page, int n, const std::set<int>& headings) {
  return n < static_cast<int>(page.lines.size()) && !page.lines[n].empty() && !InPre(page, n + 1) &&
         !headings.count(n + 1);
}

// The help's chapters in order: the pages whose names begin with a digit.
std::vector<fs::path> ChapterPages(const fs::path& helpDir) {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(helpDir)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".smhtml" && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
      pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// A help page as the viewer builds it; none when it cannot be read.
std::optional<HelpPage> ChapterBuild(const fs::path& path, const HelpSubstitutions& subst) {
  auto text = HelpPageRead(path.string());
  if (!text) return std::nullopt;
  return HelpPageBuild(HelpMarkupPrepare(*text, subst));
}

// A chapter's title as the help viewer's location line gives it, without the "Help: " part.
std::string ChapterTitle(const fs::path& path, const HelpPage& page) {
  std::string title = HelpLocationLineGet(path.filename().string(), page.topics);
  return title.substr(title.find(": ") == std::string::npos ? 0 : title.find(": ") + 2);
}

// A chapter per page; the cover page ends by itself before the first.
void PageWrite(std::ostream& out, const fs::path& path, const HelpSubstitutions& subst, const fs::path& pictures,
               bool first) {
  auto built = ChapterBuild(path, subst);
  if (!built) return;
  const HelpPage& page = *built;
  if (!first) out << ".bp\n";
  HeadingWrite(out, 1, ChapterTitle(path, page));
  LineFonts fonts;
  for (const auto& span : page.spans) SpanFonts(span, fonts, page.lines, InPre(page, span.from.line));
  const std::set<int> headings = HeadingLines(page);
  bool pre = false;
  bool paragraph = false;  // inside a paragraph of flowing text
  for (int n = 2; n <= static_cast<int>(page.lines.size()); ++n) {  // line 1 is the title
    const std::string& line = page.lines[n - 1];
    bool now = InPre(page, n);
    if (now != pre) out << (now ? ".DS L\n.ft CW\n.ps 9\n.vs 11\n" : ".vs\n.ps\n.ft\n.DE\n");
    pre = now;
    for (const auto& image : page.images)
      if (image.at.line == n) PictureWrite(out, pictures, image.source);
    auto marks = fonts.find(n);
    std::string written = LineWithFonts(line, marks == fonts.end() ? nullptr : &marks->second,
                                        CodeColumns(page, n, line.size()), pre);
    if (pre) {
      out << (written.empty() ? "\\&" : written) << "\n";
    } else if (headings.count(n)) {
      HeadingWrite(out, 2, line);
      paragraph = false;
    } else if (line.empty()) {
      paragraph = false;
    } else {
      out << (paragraph ? ".br\n" : BlockOfLines(page, n, headings) ? ".LP\n" : ".PP\n") << written << "\n";
      paragraph = true;
    }
    if (pre) paragraph = false;
  }
  if (pre) out << ".vs\n.ps\n.ft\n.DE\n";
}

int GuiGuide(const fs::path& helpDir, const fs::path& outPath, const fs::path& pictures, const Cover& cover) {
  const std::vector<fs::path> pages = ChapterPages(helpDir);
  HelpSubstitutions subst{.docDir = "braskgui.dir/doc", .progRev = cover.version};
  std::ofstream out(outPath);
  CoverWrite(out, cover, "This guide holds the pages of the program's own help (F1), one chapter each.");
  for (const auto& page : pages) PageWrite(out, page, subst, pictures, &page == &pages.front());
  ContentsWrite(out);
  return out.flush() ? 0 : 1;
}

// The written body of the reference: its headings enter the contents and the outline, and
// its display blocks (code) get ASCII quotes, tildes and carets.
void BodyWrite(std::ostream& out, std::istream& body) {
  bool display = false;
  for (std::string line; std::getline(body, line);) {
    if (line == ".NH 1" || line == ".NH 2") {
      std::string title;
      std::getline(body, title);
      HeadingWrite(out, line.back() - '0', title);
      continue;
    }
    // Switches are code: the ones that name the items of a list, and bold ones in the text.
    if (line.rfind(".IP", 0) == 0)
      for (size_t at; (at = line.find("\\fB")) != std::string::npos;) line.replace(at, 3, "\\f(CB");
    for (size_t at; (at = line.find("\\fB-")) != std::string::npos;) line.replace(at, 3, "\\f(CB");
    if (line.rfind(".DS", 0) == 0) display = true;
    if (line.rfind(".DE", 0) == 0) display = false;
    if (display && !line.empty() && line[0] != '.') {
      std::string code;
      for (char c : line) code += c == '\\' || c == '"' ? std::string(1, c) : AsciiEscape(c);
      line = code;
    }
    out << line << "\n";
  }
}

int AnalyzerReference(const fs::path& bodyPath, const fs::path& outPath, const Cover& cover) {
  std::ifstream body(bodyPath);
  std::ofstream out(outPath);
  CoverWrite(out, cover,
             "brask is the analyzer that Kelvane runs. This reference describes how it is started, every "
             "switch it accepts, the command file, the reports it writes and every message it gives.");
  BodyWrite(out, body);
  out << ".bp\n";
  HeadingWrite(out, 1, "Default switches");
  out << ".PP\nWithout switches brask behaves as if given:\n.DS L\n.ft CW\n";
  for (const auto& sw : brask::OptionDefaultsList()) out << Escape(sw, true) << "\n";
  out << ".ft\n.DE\n";
  HeadingWrite(out, 1, "Messages");
  out << ".PP\n"
         "Every message has a number and a class. Errors are always reported; warnings with \\f(CW-w\\fP; "
         "FYIs with \\f(CW-f\\fP. \\f(CW-O\\fP\\fIn\\fP switches message \\fIn\\fP off, \\f(CW-O+\\fP\\fIn\\fP on; "
         "\\f(CW-Oall\\fP and \\f(CW-O+all\\fP act on all. In the texts, ... stands for a name or number filled in.\n";
  for (const auto& message : brask::MessageCatalogue()) {
    const char* cls = message.cls == brask::MsgClass::Error ? "Error" : message.cls == brask::MsgClass::Warning ? "Warning" : "FYI";
    std::string t = message.text;
    for (std::size_t at; (at = t.find("{}")) != std::string::npos;) t.replace(at, 2, "...");
    out << ".IP \"\\fB" << message.number << "\\fP " << cls << "\" 12\n" << Escape(t) << "\n";
  }
  ContentsWrite(out);
  return out.flush() ? 0 : 1;
}

// The manual page: title line, the written body (man macros), the help's chapters and where
// the manuals are.
int ManualPage(const fs::path& bodyPath, const fs::path& outPath, const fs::path& helpDir, const std::string& manuals,
               const std::string& version, const std::string& date) {
  std::ifstream body(bodyPath);
  if (!body) return 1;
  std::ofstream out(outPath);
  out << ".\\\" Written by doc_writer: do not edit.\n"
      << ".TH KELVANE 1 " << Quoted(date) << " " << Quoted("Kelvane " + version) << " \"User Commands\"\n";
  for (std::string line; std::getline(body, line);) out << line << "\n";
  out << ".SH HELP\nF1 or the Help menu opens the program's help, in these chapters:\n";
  const HelpSubstitutions subst{.docDir = "braskgui.dir/doc", .progRev = version};
  for (const auto& path : ChapterPages(helpDir))
    if (auto page = ChapterBuild(path, subst)) out << ".IP \\(bu 2\n" << Escape(ChapterTitle(path, *page)) << "\n";
  out << ".SH SEE ALSO\nThe same chapters as one document, and the analyzer's reference:\n.I "
      << Escape(manuals) << "/braskgui.pdf\nand\n.IR " << Escape(manuals) << "/braskman.pdf .\n";
  return out.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 6 && args[0] == "gui")
    return GuiGuide(args[1], args[2], args[3], {"Kelvane GUI User's Guide", "The Kelvane front end", args[4], args[5]});
  if (args.size() == 5 && args[0] == "man")
    return AnalyzerReference(args[1], args[2], {"Kelvane Manual", "The brask Analyzer Reference", args[3], args[4]});
  if (args.size() == 7 && args[0] == "page") return ManualPage(args[1], args[2], args[3], args[4], args[5], args[6]);
  std::cerr << "usage: doc_writer gui HELP-FOLDER OUT.ms PICTURE-FOLDER VERSION DATE\n"
               "       doc_writer man BODY.ms OUT.ms VERSION DATE\n"
               "       doc_writer page BODY.man OUT.1 HELP-FOLDER MANUALS-FOLDER VERSION DATE\n";
  return 2;
}
