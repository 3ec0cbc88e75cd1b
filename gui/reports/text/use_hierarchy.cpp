// The use hierarchy: program units and USE statements found among the statements of the
// preprocessed program text (fortran_statements.h), the line markers that begin its lines, and the tree
// of used modules below the units of each source file. Every table is built in one pass over
// the text, so the build is linear in the text and in the tree it writes.
#include "reports/text/use_hierarchy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/file_read.h"
#include "reports/text/fortran_statements.h"
#include "reports/text/text_scan.h"
#include "util/process.h"
#include "util/text.h"

using namespace reports_text;

namespace {

// A program-unit definition: keyword at pos, the name [nameStart, nameEnd).
struct Definition {
  std::size_t pos = 0;
  std::size_t nameStart = 0;
  std::size_t nameEnd = 0;
  bool module = false;
  std::size_t modulePos = 0;  // pos plus the length of the blanks before the name
};

// The word at i in the statement text: [i, end), empty when none starts there.
std::string_view WordAt(std::string_view t, std::size_t i) {
  std::size_t w = i;
  while (w < t.size() && IsWordChar(t[w])) ++w;
  return t.substr(i, w - i);
}

// Past a parenthesised part starting at i (a kind or length selector; literals are blanks in
// the statement text), npos when it is not closed within the statement.
std::size_t SkipParens(std::string_view t, std::size_t i) {
  int depth = 0;
  for (; i < t.size() && t[i] != ';'; ++i) {
    if (t[i] == '(') ++depth;
    if (t[i] == ')' && --depth == 0) return i + 1;
  }
  return std::string_view::npos;
}

// Past the type of a function's prefix that starts with `word` at i ("integer", "real(8)",
// "double precision", "character*8", "type(point)"), npos when the word names no type.
std::size_t SkipTypePrefix(std::string_view t, std::size_t i, std::string_view word) {
  static constexpr std::string_view kTypes[] = {"integer", "real", "logical", "complex", "character",
                                                "doubleprecision", "doublecomplex", "byte"};
  std::size_t j = i + word.size();
  if (word == "double") {
    const std::size_t k = SkipSpace(t, j);
    const std::string_view second = WordAt(t, k);
    if (second != "precision" && second != "complex") return std::string_view::npos;
    j = k + second.size();
  } else if (word == "type" || word == "class") {
    j = SkipSpace(t, j);
    return j < t.size() && t[j] == '(' ? SkipParens(t, j) : std::string_view::npos;
  } else if (std::find(std::begin(kTypes), std::end(kTypes), word) == std::end(kTypes)) {
    return std::string_view::npos;
  }
  j = SkipSpace(t, j);
  if (j < t.size() && t[j] == '(') return SkipParens(t, j);
  if (j < t.size() && t[j] == '*') {
    j = SkipSpace(t, j + 1);
    if (j < t.size() && t[j] == '(') return SkipParens(t, j);
    while (j < t.size() && IsDigit(t[j])) ++j;
  }
  return j;
}

// The unit's name after the keyword [pos, k): whitespace, then a word.
std::optional<Definition> NamedDefinition(std::string_view t, std::size_t pos, std::size_t k, bool module) {
  const std::size_t ws = SkipSpace(t, k);
  if (ws == k) return std::nullopt;
  const std::string_view name = WordAt(t, ws);
  if (name.empty()) return std::nullopt;
  return Definition{pos, ws, ws + name.size(), module, pos + (ws - k)};
}

// A program-unit definition as the statement at s (in the statement text): "program" or
// "module" and the unit's name (not "module procedure"), or "subroutine" or "function" after
// any prefix (recursive, pure, elemental, impure, non_recursive, module, a type), then the name.
// "end subroutine s" is no definition: it begins with "end".
std::optional<Definition> DefinitionAt(std::string_view t, std::size_t s) {
  static constexpr std::string_view kPrefixes[] = {"recursive", "pure", "elemental", "impure", "non_recursive"};
  bool first = true;
  for (std::size_t i = s; i < t.size();) {
    const std::string_view word = WordAt(t, i);
    if (word.empty()) return std::nullopt;
    const std::size_t k = i + word.size();
    if (word == "subroutine" || word == "function") return NamedDefinition(t, i, k, false);
    if (first && (word == "program" || word == "module")) {
      auto d = NamedDefinition(t, i, k, word == "module");
      if (!d || word == "program") return d;
      const std::string_view name = t.substr(d->nameStart, d->nameEnd - d->nameStart);
      const std::size_t after = SkipSpace(t, d->nameEnd);
      // "module m" ends the statement; "module procedure p" is none, "module function f" a
      // function of a submodule.
      if (name == "procedure") return std::nullopt;
      if (after >= t.size() || t[after] == ';') return d;
      i = d->nameStart;
      first = false;
      continue;
    }
    std::size_t next = std::string_view::npos;
    if (std::find(std::begin(kPrefixes), std::end(kPrefixes), word) != std::end(kPrefixes) || word == "module")
      next = k;
    else
      next = SkipTypePrefix(t, i, word);
    if (next == std::string_view::npos) return std::nullopt;
    i = SkipSpace(t, next);
    first = false;
  }
  return std::nullopt;
}

// Every definition among the statements of the text.
std::vector<Definition> AllDefinitions(const StatementView& view) {
  std::vector<Definition> out;
  for (const std::size_t s : view.starts)
    if (auto d = DefinitionAt(view.text, s)) out.push_back(*d);
  return out;
}

std::size_t SkipKeyword(std::string_view t, std::size_t i, std::string_view kw) {
  return WordAt(t, i) == kw ? i + kw.size() : std::string_view::npos;
}

// A USE statement at s (in the statement text): the word "use", then whitespace, comma clauses
// naming intrinsic or non_intrinsic, or "::", then the module's name.
std::optional<std::pair<std::size_t, std::size_t>> UseAt(std::string_view t, std::size_t s) {
  if (WordAt(t, s) != "use") return std::nullopt;
  const std::size_t k = s + 3;
  std::size_t j = SkipSpace(t, k);
  while (j < t.size() && t[j] == ',') {
    const std::size_t b = SkipSpace(t, j + 1);
    std::size_t c = SkipKeyword(t, b, "intrinsic");
    if (c == std::string_view::npos) c = SkipKeyword(t, b, "non_intrinsic");
    if (c == std::string_view::npos) return std::nullopt;
    j = SkipSpace(t, c);
  }
  if (t.compare(j, 2, "::") == 0) j = SkipSpace(t, j + 2);
  if (j == k) return std::nullopt;  // "use" runs into the name: another word
  const std::string_view name = WordAt(t, j);
  if (name.empty()) return std::nullopt;
  return std::make_pair(j, j + name.size());
}

struct Marker {
  std::size_t pos = 0;
  std::string file;
  long long line = 0;
};

// The marker form at q, within the line ending at eol: "#line", whitespace, digits,
// whitespace and a file name in double quotes.
std::optional<Marker> MarkerAt(std::string_view t, std::size_t q, std::size_t eol) {
  std::string_view l = t.substr(0, eol);
  std::size_t i = q + 5;
  std::size_t j = SkipSpace(l, i);
  if (j == i) return std::nullopt;
  std::size_t d = j;
  long long n = 0;
  while (d < l.size() && IsDigit(l[d])) {
    if (n < 1000000000000000LL) n = n * 10 + (l[d] - '0');
    ++d;
  }
  if (d == j) return std::nullopt;
  const std::size_t s = SkipSpace(l, d);
  if (s == d || s >= l.size() || l[s] != '"') return std::nullopt;
  const std::size_t close = l.find('"', s + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return Marker{q, std::string(l.substr(s + 1, close - s - 1)), n};
}

// Every line that begins with "#line" and has the marker form. The include tool writes its
// markers at the start of a line and keeps any other line from beginning with "#", so a
// "#line" inside a comment, a literal or a macro's expansion moves nothing.
std::vector<Marker> Markers(std::string_view t,
                            const std::function<std::string(const std::string&)>& shortPath) {
  std::vector<Marker> out;
  for (std::size_t b = 0; b < t.size();) {
    std::size_t eol = t.find('\n', b);
    if (eol == std::string_view::npos) eol = t.size();
    if (t.substr(b, 5) == "#line") {
      if (auto m = MarkerAt(t, b, eol)) {
        if (shortPath) m->file = shortPath(m->file);
        out.push_back(std::move(*m));
      }
    }
    b = eol + 1;
  }
  return out;
}

// get_idx: the index of the largest key at or below pos in ascending keys, or nullopt.
template <class T, class Key>
std::optional<std::size_t> get_idx(const std::vector<T>& table, std::size_t pos, Key key) {
  auto it = std::upper_bound(table.begin(), table.end(), pos,
                             [&](std::size_t p, const T& e) { return p < key(e); });
  if (it == table.begin()) return std::nullopt;
  return static_cast<std::size_t>(it - table.begin() - 1);
}

// The program text with its line feeds counted once.
class ProgramText {
 public:
  explicit ProgramText(std::string_view t) : text_(t) {
    for (std::size_t i = t.find('\n'); i != std::string_view::npos; i = t.find('\n', i + 1))
      feeds_.push_back(i);
  }
  // count_newlines: line feeds in [from, to).
  std::size_t count_newlines(std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    return static_cast<std::size_t>(std::lower_bound(feeds_.begin(), feeds_.end(), to) -
                                    std::lower_bound(feeds_.begin(), feeds_.end(), from));
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> feeds_;
};

// The location suffix of a position: ":::" file "..." line, from the nearest marker.
std::optional<std::string> LocationOf(const std::vector<Marker>& markers, const ProgramText& text,
                                      std::size_t pos) {
  auto m = get_idx(markers, pos, [](const Marker& e) { return e.pos; });
  if (!m) return std::nullopt;
  const Marker& mk = markers[*m];
  const long long line = static_cast<long long>(text.count_newlines(mk.pos, pos)) + mk.line - 1;
  return ":::" + mk.file + "..." + std::to_string(line);
}

struct Uses {
  std::optional<std::string> first;
  std::vector<std::string> further;
};

// The roots' first definitions in the program text: for each root, the first definition
// whose name begins with the root's name. One walk of a trie of the root names along each
// definition's name.
class RootTrie {
 public:
  explicit RootTrie(const std::vector<std::string>& names) {
    nodes_.emplace_back();
    for (std::size_t r = 0; r < names.size(); ++r) {
      std::size_t n = 0;
      for (char c : names[r]) n = Child(n, c, true);
      nodes_[n].roots.push_back(r);
    }
    pos_.assign(names.size(), std::nullopt);
  }
  void Visit(std::string_view name, std::size_t pos) {
    std::size_t n = 0;
    for (char c : name) {
      n = Child(n, c, false);
      if (n == 0) return;
      for (std::size_t r : nodes_[n].roots)
        if (!pos_[r]) pos_[r] = pos;
    }
  }
  const std::vector<std::optional<std::size_t>>& Positions() const { return pos_; }

 private:
  struct Node {
    std::vector<std::pair<char, std::size_t>> kids;
    std::vector<std::size_t> roots;
  };
  std::size_t Child(std::size_t n, char c, bool make) {
    for (const auto& [k, to] : nodes_[n].kids)
      if (k == c) return to;
    if (!make) return 0;
    nodes_.emplace_back();
    nodes_[n].kids.emplace_back(c, nodes_.size() - 1);
    return nodes_.size() - 1;
  }
  std::vector<Node> nodes_;
  std::vector<std::optional<std::size_t>> pos_;
};

// The walk of the tree below the roots: first uses every time, further uses once per build,
// never into a node that already stands on the current path.
class TreeWriter {
 public:
  TreeWriter(const std::unordered_map<std::string, Uses>& uses,
             const std::unordered_map<std::string, std::string>& locations, std::string& out)
      : uses_(uses), locations_(locations), out_(out) {}

  void Line(std::size_t depth, const std::string& name) {
    out_.append(depth, ' ');
    out_ += name;
    if (auto it = locations_.find(name); it != locations_.end()) out_ += it->second;
    out_ += '\n';
  }

  // run_branch
  void run_branch(const std::string& root, std::size_t depth) {
    struct Frame {
      const std::string* node;
      std::size_t depth;
      std::size_t next;  // 0: first use pending; k: further use k next
    };
    std::vector<Frame> stack{{&root, depth, 0}};
    std::unordered_map<std::string, int> onPath{{root, 1}};
    auto enter = [&](const std::string& m, std::size_t d) {
      Line(d, m);
      if (onPath[m] > 0) return;
      ++onPath[m];
      stack.push_back({&m, d, 0});
    };
    while (!stack.empty()) {
      const std::size_t top = stack.size() - 1;
      const std::string& node = *stack[top].node;
      const std::size_t d = stack[top].depth;
      auto it = uses_.find(node);
      const std::size_t next = stack[top].next++;
      if (it == uses_.end() || next > it->second.further.size()) {
        --onPath[node];
        stack.pop_back();
        continue;
      }
      if (next == 0) {
        if (it->second.first) enter(*it->second.first, d + 1);
        continue;
      }
      auto& done = printed_[node];
      if (done.size() < it->second.further.size()) done.resize(it->second.further.size(), false);
      if (done[next - 1]) continue;
      done[next - 1] = true;
      enter(it->second.further[next - 1], d + 1);
    }
  }

 private:
  const std::unordered_map<std::string, Uses>& uses_;
  const std::unordered_map<std::string, std::string>& locations_;
  std::string& out_;
  std::unordered_map<std::string, std::vector<bool>> printed_;  // the printed set
};

std::string BaseName(const std::string& path, Platform platform) {
  const std::size_t s = path.rfind(PlatformSlash(platform));
  return s == std::string::npos ? path : path.substr(s + 1);
}

// The names of the units a file's own text defines, in order, each once.
std::vector<std::string> RootNames(std::string_view text) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const auto& d : AllDefinitions(FortranStatements(text))) {
    std::string n(text.substr(d.nameStart, d.nameEnd - d.nameStart));
    if (seen.insert(n).second) names.push_back(std::move(n));
  }
  return names;
}

}  // namespace

std::string UseTreeBuild(const std::string& programText, const std::vector<UseRootFile>& roots,
                         bool sortRoots, Platform platform,
                         const std::function<std::string(const std::string&)>& shortPath) {
  // Names are matched and written in lower case; the markers' file names keep their case
  // so that the links find the files on a file system that tells case apart.
  const std::string lower = TextLowerCopy(programText);
  const std::string_view t = lower;
  const ProgramText text(t);
  const auto markers = Markers(programText, shortPath);
  // Keywords and names are read from the statements alone: never from comments, literals or
  // directive lines, never from inside a longer word.
  const StatementView statements = FortranStatements(t);
  const auto scopes = AllDefinitions(statements);
  auto name = [&](const Definition& d) { return std::string(t.substr(d.nameStart, d.nameEnd - d.nameStart)); };

  // Uses by scope, in text order.
  std::unordered_map<std::string, Uses> uses;
  for (const std::size_t i : statements.starts) {
    auto u = UseAt(statements.text, i);
    if (!u) continue;
    if (auto s = get_idx(scopes, i, [](const Definition& d) { return d.pos; })) {
      Uses& entry = uses[name(scopes[*s])];
      std::string m(t.substr(u->first, u->second - u->first));
      if (!entry.first) entry.first = std::move(m);
      else entry.further.push_back(std::move(m));
    }
  }

  // Locations: every module's, then every root's that is not a module.
  std::unordered_map<std::string, std::string> locations;
  std::unordered_set<std::string> modules;
  for (const auto& d : scopes) {
    if (!d.module) continue;
    modules.insert(name(d));
    if (auto loc = LocationOf(markers, text, d.modulePos)) locations[name(d)] = *loc;
  }
  std::vector<std::vector<std::string>> fileRoots;
  std::vector<std::string> allRoots;
  std::unordered_map<std::string, std::size_t> rootIndex;
  for (const auto& f : roots) {
    fileRoots.push_back(RootNames(TextLowerCopy(f.text)));
    for (const auto& r : fileRoots.back())
      if (rootIndex.emplace(r, allRoots.size()).second) allRoots.push_back(r);
  }
  RootTrie trie(allRoots);
  for (const auto& d : scopes) trie.Visit(t.substr(d.nameStart, d.nameEnd - d.nameStart), d.pos);
  const auto& rootPos = trie.Positions();
  for (std::size_t r = 0; r < allRoots.size(); ++r) {
    if (modules.count(allRoots[r]) || !rootPos[r]) continue;
    if (auto loc = LocationOf(markers, text, *rootPos[r])) locations[allRoots[r]] = *loc;
  }

  std::string out;
  TreeWriter writer(uses, locations, out);
  for (std::size_t f = 0; f < roots.size(); ++f) {
    auto order = fileRoots[f];
    // sortme: by name ignoring letter case, or by position (a root without one first).
    auto position = [&](const std::string& r) -> long long {
      const auto& p = rootPos[rootIndex.at(r)];
      return p ? static_cast<long long>(*p) : -1;
    };
    if (sortRoots)
      std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return TextLowerCopy(a) < TextLowerCopy(b);
      });
    else
      std::stable_sort(order.begin(), order.end(),
                       [&](const std::string& a, const std::string& b) { return position(a) < position(b); });
    out += "\nBEGIN USE TREE\n\n";
    out += BaseName(roots[f].path, platform) + ":::" + roots[f].path + "...1\n";
    for (const auto& r : order) {
      auto it = uses.find(r);
      if (it == uses.end() || !it->second.first) continue;
      writer.Line(1, r);
      writer.run_branch(r, 1);
    }
  }
  return out;
}

namespace {

bool OptionSet(const UseBuildContext& ctx, const char* key) {
  return ctx.project && UtilRecordFlagOn(*ctx.project, key);
}

// The include tool's output split into its files' blocks (kBlockHeader, length, line feed,
// bytes); a file whose block is missing or cut short gets the text that is there.
void BlocksSplit(std::string_view text, std::vector<std::string>& blocks) {
  constexpr std::string_view kHeader = "qzfs1 block ";
  std::size_t at = 0;
  while (at < text.size() && text.compare(at, kHeader.size(), kHeader) == 0) {
    const std::size_t eol = text.find('\n', at);
    if (eol == std::string_view::npos) return;
    std::size_t length = 0;
    for (std::size_t i = at + kHeader.size(); i < eol; ++i) {
      if (!IsDigit(text[i]) || length > text.size()) return;
      length = length * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    blocks.emplace_back(text.substr(eol + 1, length));
    at = eol + 1 + length;
  }
}

// The include tool's preprocessed text of each file: one run per batch of files (every
// distinct file once), its output in the private directory and deleted once read.
std::unordered_map<std::string, std::string> PreprocessedAll(const UseBuildContext& ctx) {
  const std::string out = (std::filesystem::path(ctx.privateDir) / kUseToolOutput).string();
  std::unordered_map<std::string, std::string> texts;
  for (const auto& args : UseToolArgs(ctx)) {
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::vector<std::string> blocks;
    if (ctx.runIncludeTool && ctx.runIncludeTool(args, out)) BlocksSplit(FileReadRegular(out).bytes, blocks);
    std::filesystem::remove(out, ec);
    // The files follow the first "--" (no option item is "--": each carries its letter).
    const auto first = std::find(args.begin(), args.end(), "--") + 1;
    for (auto f = first; f != args.end(); ++f) {
      const auto i = static_cast<std::size_t>(f - first);
      texts[*f] = i < blocks.size() ? std::move(blocks[i]) : "";
    }
  }
  return texts;
}

}  // namespace

std::vector<std::vector<std::string>> UseToolArgs(const UseBuildContext& ctx) {
  std::vector<std::string> options{"-B"};
  if (OptionSet(ctx, "OPT_BOX_IGNORE_VMS_LOGICALS") || OptionSet(ctx, "OPT_BOX_IGNORE_PATHS"))
    options.push_back("-i");
  options.insert(options.end(), ctx.incinfo.begin(), ctx.incinfo.end());
  options.push_back("--");
  // Every distinct file goes through the include tool once, in one run for all of them.
  std::vector<std::string> distinct;
  std::unordered_set<std::string> seen;
  for (const auto* list : {&ctx.selectedFiles, &ctx.origFiles})
    for (const auto& f : *list)
      if (seen.insert(f).second) distinct.push_back(f);
  std::vector<std::vector<std::string>> runs;
  for (const auto& batch : UtilArgBatches(distinct)) {
    runs.push_back(options);
    runs.back().insert(runs.back().end(), batch.begin(), batch.end());
  }
  return runs;
}

UseBuildResult BuildUSE(const UseBuildContext& ctx) {
  if (ctx.status) ctx.status("Building USE filelist");
  if (ctx.privateDir.empty()) return {false, "", "No private report directory"};
  std::unordered_map<std::string, std::string> texts = PreprocessedAll(ctx);
  std::string program;
  for (const auto& f : ctx.selectedFiles) program += texts[f];
  std::vector<UseRootFile> roots;
  for (const auto& f : ctx.origFiles) roots.push_back({f, texts[f]});
  std::string tree = UseTreeBuild(program, roots, OptionSet(ctx, "OPT_BOX_USE_SORT"), ctx.platform,
                                  ctx.platform == Platform::Windows ? ctx.shortPath : nullptr);
  const std::string usePath = (std::filesystem::path(ctx.privateDir) / kUseTreeFile).string();
  std::ofstream out(usePath, std::ios::binary | std::ios::trunc);
  if (ctx.platform == Platform::Windows) {
    std::string crlf;
    for (char c : tree) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    tree.swap(crlf);
  }
  out << tree;
  out.close();
  if (!out) return {false, "", "Can't create file '" + usePath + "'"};
  return {true, usePath, ""};
}
