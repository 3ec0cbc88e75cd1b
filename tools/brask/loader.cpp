#include "loader.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "base/text_lines.h"
#include "file_io.h"
#include "fortran_source.h"
#include "line_marker.h"
#include "message_numbers.h"
#include "messages.h"
#include "text_util.h"

namespace brask {

namespace {

// The analysed source is the first level, so 31 nested files fit below it and the next one is
// refused.
constexpr std::size_t kMaxIncludeDepth = 32;
// Included files per analysed source, as in qzfs1: a diamond of files that each include the
// next one twice would otherwise expand without bound.
constexpr std::size_t kMaxIncludes = 100000;

// The entry of `path` in the file table, added when it has none. Found through the table's
// index, as projects have thousands of files.
std::uint32_t FileIndex(Program& prog, const std::string& path, const std::string& shown, bool fixed) {
  // The index is taken before the entry is added, so it is the slot push_back fills next. For a
  // known path `shown` and `fixed` are ignored: the first values stay.
  auto [it, fresh] = prog.src.fileOfPath.try_emplace(path, static_cast<std::uint32_t>(prog.src.files.size()));
  if (fresh) prog.src.files.push_back({path, shown, fixed});
  return it->second;
}

bool IsBlankLine(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

class Loader {
 public:
  Loader(Program& prog, const Options& opt, std::uint32_t top) : prog_(prog), opt_(opt), top_(top) {}

  // Appends the lines of `file` (already in the file table); `topLine` is
  // the line of the analysed source that includes it (0 for the source).
  void Expand(std::uint32_t file, const std::string& text, std::uint32_t topLine) {
    stack_.push_back(prog_.src.files[file].path);
    std::uint32_t number = 0;
    for (std::string& raw : SplitLines(text)) {
      ++number;
      LineAdd(std::move(raw), file, number, topLine == 0 ? number : topLine);
    }
    stack_.pop_back();
  }

  // Appends the output of a preprocessor run on the source, whose text is `sourceText`,
  // following its line markers. The INCLUDE lines that the preprocessor left are expanded
  // as without a preprocessor (a C preprocessor leaves them all, the install's own tool those
  // whose file it cannot read), and each line that differs from the user's line at the same
  // place keeps the user's text beside it (only where markers say which place that is: without
  // them, as with -P, the lines of included files are counted as the source's).
  void ExpandPreprocessed(const std::string& text, const std::string& sourceText) {
    std::uint32_t file = top_;
    std::uint32_t line = 1;
    std::uint32_t lastTopLine = 0;
    std::vector<std::size_t> pending;  // included lines waiting for their include line
    const std::string topPath = prog_.src.files[top_].path;  // a copy: the file table grows below
    userFiles_.emplace(top_, SplitLines(sourceText));
    stack_.push_back(topPath);
    for (std::string& raw : SplitLines(text)) {
      std::uint32_t n = 0;
      std::string name;
      if (LineMarkerParse(raw, n, name)) {
        const bool isTop = name == topPath || BaseName(name) == BaseName(topPath);
        if (isTop && file != top_) {
          for (std::size_t p : pending) prog_.src.lines[p].topLine = n > 1 ? n - 1 : 1;
          pending.clear();
        }
        const bool fixed = prog_.src.files[top_].fixedForm;
        file = isTop ? top_ : FileIndex(prog_, name, name, FormIsFixed(name, SourceForm::Automatic, fixed));
        if (!isTop && n == 1) ++prog_.stats.back().includes;
        line = n;
        placed_ = true;
        continue;
      }
      const std::uint32_t topLine = file == top_ ? line : lastTopLine + 1;
      if (file == top_) lastTopLine = line;
      const std::size_t first = prog_.src.lines.size();
      if (placed_ && !IsBlankLine(raw)) UserLineKeep(first, raw, file, line);
      LineAdd(std::move(raw), file, line, topLine);
      if (file != top_)
        for (std::size_t p = first; p < prog_.src.lines.size(); ++p) pending.push_back(p);
      ++line;
    }
    stack_.pop_back();
  }

  // The install's tool reports a C #include whose file it cannot find on its error stream
  // ("qzfs1/qzpp ERR: path:line: cannot find include file "name"") and leaves the line blank;
  // that line gets ERROR #16, as a Fortran INCLUDE line does (the tool leaves those in the text,
  // for the loader to report). `first` is the table's first line of this source.
  void MissingIncludesReport(std::size_t first, const std::string& err) {
    if (!placed_) return;  // without markers (-P) no place is known
    std::unordered_map<std::uint64_t, std::size_t> at;  // (file, line) -> table line, made once
    for (const std::string& message : SplitLines(err)) {
      std::string path;
      std::uint32_t line = 0;
      std::string name;
      if (!MissingIncludeParse(message, path, line, name)) continue;
      if (at.empty())
        for (std::size_t i = first; i < prog_.src.lines.size(); ++i)
          at.emplace(PlaceKey(prog_.src.lines[i].file, prog_.src.lines[i].line), i);
      const auto file = prog_.src.fileOfPath.find(path);
      if (file == prog_.src.fileOfPath.end()) continue;
      const auto place = at.find(PlaceKey(file->second, line));
      if (place == at.end() || !IsBlankLine(prog_.src.lines[place->second].text)) continue;
      UserLineKeep(place->second, prog_.src.lines[place->second].text, file->second, line);
      Problem(kMsgIncludeMissing, {static_cast<std::uint32_t>(place->second), 0}, name);
    }
  }

 private:
  static std::uint64_t PlaceKey(std::uint32_t file, std::uint32_t line) {
    return (static_cast<std::uint64_t>(file) << 32) | line;
  }

  static bool MissingIncludeParse(std::string_view message, std::string& path, std::uint32_t& line,
                                  std::string& name) {
    constexpr std::string_view kHead = "qzfs1/qzpp ERR: ";
    constexpr std::string_view kWhat = ": cannot find include file ";
    const std::size_t what = message.rfind(kWhat);
    if (!message.starts_with(kHead) || what == std::string_view::npos) return false;
    const std::string_view place = message.substr(kHead.size(), what - kHead.size());
    const std::string_view shown = message.substr(what + kWhat.size());
    const std::size_t colon = place.rfind(':');
    if (colon == std::string_view::npos || !AllDigits(place.substr(colon + 1)) || place.size() - colon > 10 ||
        shown.size() < 2)
      return false;
    path = std::string(place.substr(0, colon));
    line = static_cast<std::uint32_t>(std::stoul(std::string(place.substr(colon + 1))));
    name = std::string(shown.substr(1, shown.size() - 2));
    return true;
  }

  void Problem(int message, Loc at, std::string detail) { FindingAdd(prog_, message, top_, at, std::move(detail)); }

  // Appends one line of `file`, and the lines of the file it includes when it is an INCLUDE line.
  void LineAdd(std::string raw, std::uint32_t file, std::uint32_t number, std::uint32_t topLine) {
    std::string name;
    const bool include = IncludeLineParse(raw, prog_.src.files[file].fixedForm, name);
    prog_.src.LineAdd(raw, file, number, top_, topLine);
    if (include) Include(name, file, {static_cast<std::uint32_t>(prog_.src.lines.size() - 1), 0}, topLine);
  }

  // Keeps the user's text of line `number` of `file` for table line `index` when the
  // preprocessor wrote `written` in its place.
  void UserLineKeep(std::size_t index, std::string_view written, std::uint32_t file, std::uint32_t number) {
    auto it = userFiles_.find(file);
    if (it == userFiles_.end()) {
      std::string text;
      std::string error;
      const bool usable = FileReadAll(prog_.src.files[file].path, text, error) && !LooksBinary(text);
      it = userFiles_.emplace(file, usable ? SplitLines(text) : std::vector<std::string>{}).first;
    }
    const std::vector<std::string>& user = it->second;
    if (number == 0 || number > user.size() || user[number - 1] == written) return;
    prog_.src.userLines.emplace(static_cast<std::uint32_t>(index), user[number - 1]);
  }

  std::string Resolve(const std::string& name, std::uint32_t from) const {
    std::string n = opt_.ignorePaths ? BaseName(name) : name;
    // An absolute name is tried as it stands and never searched for in the include directories.
    if (!n.empty() && n[0] == '/') return FileIsRegular(n) ? n : std::string();
    // The directory of the including file comes before the include directories, which are tried in
    // the order given.
    const std::string here = DirName(prog_.src.files[from].path) + "/" + n;
    if (FileIsRegular(here)) return here;
    for (const auto& dir : opt_.includeDirs) {
      const std::string p = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + n;
      if (FileIsRegular(p)) return p;
    }
    return {};
  }

  void Include(const std::string& name, std::uint32_t from, Loc at, std::uint32_t topLine) {
    const std::string path = Resolve(name, from);
    if (path.empty()) return Problem(kMsgIncludeMissing, at, name);
    // Paths are compared as text; a loop whose paths are spelled differently each time ends at the
    // depth limit instead.
    if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) return Problem(kMsgIncludeCycle, at, name);
    if (stack_.size() >= kMaxIncludeDepth)
      return Problem(kMsgIncludeDeep, at, DetailJoin({name, std::to_string(kMaxIncludeDepth)}));
    if (++includes_ > kMaxIncludes) {
      // Include 100001 adds the finding; later ones are skipped silently, so the report is not
      // flooded.
      if (includes_ == kMaxIncludes + 1)
        Problem(kMsgIncludeTooMany, at, DetailJoin({std::to_string(kMaxIncludes), name}));
      return;
    }
    // A file included again is read once: the text is kept for the rest of this source.
    auto cached = texts_.find(path);
    if (cached == texts_.end()) {
      std::string text;
      std::string error;
      if (!FileReadAll(path, text, error)) return Problem(kMsgCannotOpen, at, DetailJoin({path, error}));
      if (LooksBinary(text)) return Problem(kMsgNotText, at, path);
      cached = texts_.emplace(path, std::move(text)).first;
    }
    // Where neither the options nor the path decide the form, the included file takes that of the
    // file including it.
    const bool fixed = FormIsFixed(path, opt_.form, prog_.src.files[from].fixedForm);
    const std::uint32_t idx = FileIndex(prog_, path, name, fixed);
    ++prog_.stats.back().includes;
    // Nested includes may add to `texts_` while this text is being read; references to
    // unordered_map elements survive that, though iterators may not.
    Expand(idx, cached->second, topLine);
  }

  Program& prog_;
  const Options& opt_;
  std::uint32_t top_;
  std::vector<std::string> stack_;
  std::size_t includes_ = 0;
  std::unordered_map<std::string, std::string> texts_;
  // The user's lines of the files that preprocessed lines came from, by file index.
  std::unordered_map<std::uint32_t, std::vector<std::string>> userFiles_;
  bool placed_ = false;  // the preprocessor's output holds line markers
};

}  // namespace

bool FormIsFixed(const std::string& path, SourceForm forced, bool fallbackFixed) {
  if (forced != SourceForm::Automatic) return forced == SourceForm::Fixed;
  using kelvane::tools::SourceForm;
  return kelvane::tools::SourceFormFromPath(path, fallbackFixed ? SourceForm::Fixed : SourceForm::Free) ==
         SourceForm::Fixed;
}

bool IncludeLineParse(std::string_view text, bool fixedForm, std::string& name) {
  using kelvane::tools::SourceForm;
  const auto parsed = kelvane::tools::FortranIncludeParse(text, fixedForm ? SourceForm::Fixed : SourceForm::Free);
  if (parsed) name = *parsed;
  return parsed.has_value();
}

// `line` and `file` are set only when the whole marker is valid.
bool LineMarkerParse(std::string_view text, std::uint32_t& line, std::string& file) {
  if (text.empty() || text[0] != '#') return false;
  std::size_t i = 1;
  while (i < text.size() && text[i] == ' ') ++i;
  if (text.substr(i, 4) == "line") i += 4;
  const std::size_t digits = i;
  while (i < text.size() && text[i] == ' ') ++i;
  // "#line5" is refused for want of a blank, while "#5" may do without one.
  if (i == digits && text.substr(1, 4) == "line") return false;
  std::size_t k = i;
  while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) != 0) ++k;
  // Nine digits at most, so the number fits 32 bits and stoul below cannot overflow.
  if (k == i || k - i > 9) return false;
  std::size_t q = k;
  while (q < text.size() && text[q] == ' ') ++q;
  if (q == k || q >= text.size()) return false;
  std::optional<std::string> name = kelvane::tools::LineMarkerNameRead(text.substr(q));
  if (!name) return false;
  line = static_cast<std::uint32_t>(std::stoul(std::string(text.substr(i, k - i))));
  file = std::move(*name);
  return true;
}

bool LooksBinary(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 65536);
  if (head.find('\0') != std::string_view::npos) return true;
  const auto control = std::count_if(head.begin(), head.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value keeps bytes from 128 up, as in accented text, from counting as control
    // characters.
    return u < 32 && c != '\n' && c != '\r' && c != '\t' && c != '\f';
  });
  // More than a tenth must be control characters: of 100 bytes, 10 still pass as text and 11 do
  // not. Up to 16 bytes are too few to judge this way.
  return control * 10 > static_cast<std::ptrdiff_t>(head.size()) && head.size() > 16;
}

std::vector<std::string> PreprocessorCommand(const Options& opt, const std::string& selfPath,
                                             const std::string& file) {
  std::string program = opt.preprocessor;
  bool ownTool = program.empty() || TextLowerCopy(BaseName(program)).find("qzfs1") != std::string::npos;
  // Three steps up from the executable: "/a/b/c/brask" gives "/a/bin/qzfs1".
  if (program.empty()) program = DirName(DirName(DirName(selfPath))) + "/bin/qzfs1";
  std::vector<std::string> argv{program};
  // The options split as a command line: a double-quoted stretch keeps its blanks.
  for (std::string& word : TextCommandWords(opt.cppOptions)) argv.push_back(std::move(word));
  // Only qzfs1 is given "-i", and only if the options do not already hold it.
  if (ownTool && opt.ignorePaths && std::find(argv.begin(), argv.end(), "-i") == argv.end()) argv.push_back("-i");
  for (const auto& d : opt.defines) argv.push_back("-D" + d);
  for (const auto& u : opt.undefines) argv.push_back("-U" + u);
  for (const auto& i : opt.includeDirs) argv.push_back("-I" + i);
  argv.push_back(file);
  return argv;
}

bool SourceLoad(Program& prog, const std::string& path, const Options& opt, ProcessRunner& runner,
                const std::string& selfPath) {
  prog.stats.emplace_back();
  std::string text;
  std::string error;
  const bool fixed = FormIsFixed(path, opt.form, false);
  const std::uint32_t top = FileIndex(prog, path, path, fixed);
  prog.tops.push_back(top);
  auto fail = [&](int message, std::string detail) {
    FindingAdd(prog, message, top, {}, std::move(detail)).hasLoc = false;
    return false;
  };
  if (!FileReadAll(path, text, error)) return fail(kMsgCannotOpen, DetailJoin({path, error}));
  if (LooksBinary(text)) return fail(kMsgNotText, path);
  prog.stats.back().read = true;
  prog.stats.back().lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n') +
                                                       (!text.empty() && text.back() != '\n' ? 1 : 0));
  if (opt.usePreprocessor) {
    const std::size_t firstLine = prog.src.lines.size();
    const ProcessResult r = runner.Run(PreprocessorCommand(opt, selfPath, path));
    if (r.started && r.status == 0) {
      Loader loader(prog, opt, top);
      loader.ExpandPreprocessed(r.out, text);
      loader.MissingIncludesReport(firstLine, r.err);
      return true;
    }
    std::string why = r.started ? "exit status " + std::to_string(r.status) : r.error;
    const std::string firstErr = SplitLines(r.err).empty() ? "" : SplitLines(r.err).front();
    if (!firstErr.empty()) why += " (" + firstErr + ")";
    fail(kMsgPreprocessorFailed, DetailJoin({path, why}));
    prog.stats.back().read = true;
  }
  Loader(prog, opt, top).Expand(top, text, 0);
  return true;
}

}  // namespace brask
