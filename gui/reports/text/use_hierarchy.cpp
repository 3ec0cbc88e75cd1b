// The use hierarchy: program units, USE statements and line markers found in the
// preprocessed program text, and the tree of used modules below the units of each source
// file. Every table is built in one pass over the text, so the build is linear in the text
// and in the tree it writes.
#include "reports/text/use_hierarchy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/file_read.h"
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

// "program", "subroutine", "function" or "module" (not "module" + one whitespace +
// "procedure") at i, not after "end" and one blank or tab, then whitespace and a name.
std::optional<Definition> DefinitionAt(std::string_view t, std::size_t i) {
  std::string_view kw;
  switch (t[i]) {
    case 'p': kw = "program"; break;
    case 's': kw = "subroutine"; break;
    case 'f': kw = "function"; break;
    case 'm': kw = "module"; break;
    default: return std::nullopt;
  }
  if (t.compare(i, kw.size(), kw) != 0) return std::nullopt;
  // "end subroutine s" closes a unit; a bare "end" on the line before opens none.
  if (i >= 4 && t.compare(i - 4, 3, "end") == 0 && IsSpace(t[i - 1]) && t[i - 1] != '\n')
    return std::nullopt;
  const std::size_t k = i + kw.size();
  if (kw == "module" && k < t.size() && IsSpace(t[k]) && t.compare(k + 1, 9, "procedure") == 0)
    return std::nullopt;
  const std::size_t ws = SkipSpace(t, k);
  if (ws == k) return std::nullopt;
  std::size_t w = ws;
  while (w < t.size() && IsWordChar(t[w])) ++w;
  if (w == ws) return std::nullopt;
  return Definition{i, ws, w, kw == "module", i + (ws - k)};
}

// Every place where a definition starts, overlapping ones included.
std::vector<Definition> AllDefinitions(std::string_view t) {
  std::vector<Definition> out;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (auto d = DefinitionAt(t, i)) out.push_back(*d);
  return out;
}

// The definitions a search from the start finds, each search going on after the last match.
std::vector<Definition> SuccessiveDefinitions(const std::vector<Definition>& all) {
  std::vector<Definition> out;
  std::size_t next = 0;
  for (const auto& d : all)
    if (d.pos >= next) {
      out.push_back(d);
      next = d.nameEnd;
    }
  return out;
}

std::size_t SkipKeyword(std::string_view t, std::size_t i, std::string_view kw) {
  return t.compare(i, kw.size(), kw) == 0 ? i + kw.size() : std::string_view::npos;
}

// A USE statement at i: "use" at the start of a word, then whitespace, or comma clauses
// naming intrinsic or non_intrinsic and "::" clauses (possibly none), then the module name.
std::optional<std::pair<std::size_t, std::size_t>> UseAt(std::string_view t, std::size_t i) {
  if (t.compare(i, 3, "use") != 0 || (i > 0 && IsWordChar(t[i - 1]))) return std::nullopt;
  const std::size_t k = i + 3;
  auto word = [&](std::size_t j) -> std::optional<std::pair<std::size_t, std::size_t>> {
    std::size_t w = j;
    while (w < t.size() && IsWordChar(t[w])) ++w;
    if (w == j) return std::nullopt;
    return std::make_pair(j, w);
  };
  std::size_t j = k;
  for (;;) {
    const std::size_t a = SkipSpace(t, j);
    if (a >= t.size() || t[a] != ',') break;
    const std::size_t b = SkipSpace(t, a + 1);
    std::size_t c = SkipKeyword(t, b, "intrinsic");
    if (c == std::string_view::npos) c = SkipKeyword(t, b, "non_intrinsic");
    if (c == std::string_view::npos) break;
    j = SkipSpace(t, c);
  }
  while (t.compare(j, 2, "::") == 0) j = SkipSpace(t, j + 2);
  if (auto w = word(j)) return w;
  const std::size_t s = SkipSpace(t, k);
  if (s == k) return std::nullopt;
  return word(s);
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

// Every "#line" with the marker form on the rest of its line; the data of the first marker
// form at or after it on that line.
std::vector<Marker> Markers(std::string_view t,
                            const std::function<std::string(const std::string&)>& shortPath) {
  std::vector<Marker> out;
  std::size_t p = t.find("#line");
  while (p != std::string_view::npos) {
    std::size_t eol = t.find('\n', p);
    if (eol == std::string_view::npos) eol = t.size();
    std::vector<std::size_t> onLine;
    for (; p != std::string_view::npos && p < eol; p = t.find("#line", p + 1)) onLine.push_back(p);
    std::optional<Marker> next;
    std::vector<Marker> line;
    for (auto it = onLine.rbegin(); it != onLine.rend(); ++it) {
      if (auto m = MarkerAt(t, *it, eol)) next = m;
      if (next) line.push_back({*it, next->file, next->line});
    }
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
      if (shortPath) it->file = shortPath(it->file);
      out.push_back(std::move(*it));
    }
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
// (overlapping ones included) whose name begins with the root's name. One walk of a trie of
// the root names along each definition's name.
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
  for (const auto& d : SuccessiveDefinitions(AllDefinitions(text))) {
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
  const auto all = AllDefinitions(t);
  const auto scopes = SuccessiveDefinitions(all);
  auto name = [&](const Definition& d) { return std::string(t.substr(d.nameStart, d.nameEnd - d.nameStart)); };

  // Uses by scope, in text order.
  std::unordered_map<std::string, Uses> uses;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != 'u') continue;
    auto u = UseAt(t, i);
    if (!u) continue;
    if (auto s = get_idx(scopes, i, [](const Definition& d) { return d.pos; })) {
      Uses& entry = uses[name(scopes[*s])];
      std::string m(t.substr(u->first, u->second - u->first));
      if (!entry.first) entry.first = std::move(m);
      else entry.further.push_back(std::move(m));
    }
    i = u->second - 1;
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
  for (const auto& d : all) trie.Visit(t.substr(d.nameStart, d.nameEnd - d.nameStart), d.pos);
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
  if (!ctx.project) return false;
  auto it = ctx.project->find(key);
  return it != ctx.project->end() && UtilFlagGet(it->second, {.errok = true}).value_or(false);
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
