/*
 * Prints the calls between program units as numbered, indented trees, one for each root.
 * TreeBuilder's constructor turns the call edges into a child list for each node, Roots chooses
 * where to start, and Tree appends one root's lines to a list shared by all roots. ReportCallTree
 * remembers where each root's lines begin and copies them to the ReportWriter only after every
 * tree has been built within the size limit.
 */
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "report_writer.h"
#include "reports.h"
#include "text_util.h"

namespace brask {

namespace {

// Largest tree written; beyond it the report only says it is too large.
constexpr std::size_t kMaxTreeLines = 200000;
// Calls deeper than this are not followed: a machine-made chain of many thousand calls would
// otherwise exhaust the stack and give lines whose indentation grows with the square.
constexpr std::size_t kMaxTreeDepth = 1000;

// The nodes of the tree are the units, then the generic interfaces: a generic name stands
// for all of its specific procedures, its children, as only the arguments' types choose one.
struct Child {
  // Also the key by which AddChild merges the calls of one caller.
  std::string name;
  int target;      // node, -1 when not defined in the analysed files
  bool intrinsic;
  bool generic;
  int count = 1;
};

// Keeps references to the program and the options, so both must outlive it.
class TreeBuilder {
 public:
  TreeBuilder(const Program& prog, const Analysis& an, const Options& opt)
      : p_(prog),
        o_(opt),
        children_(prog.units.size() + an.genericProcs.size()),
        shownAt_(children_.size(), 0),
        called_(prog.units.size(), false) {
    // Generic interfaces are numbered after the units: with 10 units, generic 2 is node 12.
    const int firstGeneric = static_cast<int>(prog.units.size());
    for (const CallEdge& c : an.calls) {
      const bool generic = c.generic >= 0;
      // A skipped edge gives no child and does not mark its target as called either.
      if (c.dummy || (c.intrinsic && o_.treeNoLibrary) || (c.target < 0 && !generic && !c.intrinsic && o_.treeNoUndefined)) {
        continue;
      }
      AddChild(c.caller, {c.callee, generic ? firstGeneric + c.generic : c.target, c.intrinsic, generic});
      // A call of itself does not count, so a procedure that nothing else calls can still be a
      // root.
      if (c.target >= 0 && c.target != c.caller) called_[static_cast<std::size_t>(c.target)] = true;
    }
    for (std::size_t u = 0; u < called_.size(); ++u) {
      // A unit reached through a generic name has a caller too and must not become a root of its
      // own.
      if (an.viaGeneric[u]) called_[u] = true;
    }
    for (std::size_t g = 0; g < an.genericProcs.size(); ++g) Specifics(firstGeneric + static_cast<int>(g), an.genericProcs[g]);
    if (o_.treeAlphabetic) {
      for (auto& list : children_) {
        std::stable_sort(list.begin(), list.end(), [](const Child& x, const Child& y) { return x.name < y.name; });
      }
    }
  }

  // Roots named in the options keep the order given there, and a name shared by several units
  // yields them all. A name that no unit except a module bears goes to `missing`.
  std::vector<int> Roots(std::vector<std::string>& missing) const {
    std::vector<int> roots;
    if (!o_.treeRoots.empty()) {
      for (const std::string& r : o_.treeRoots) {
        const std::size_t before = roots.size();
        for (std::size_t i = 0; i < p_.units.size(); ++i) {
          if (p_.units[i].name == r && p_.units[i].kind != UnitKind::Module) roots.push_back(static_cast<int>(i));
        }
        if (roots.size() == before) missing.push_back(r);
      }
      return roots;
    }
    for (std::size_t i = 0; i < p_.units.size(); ++i) {
      const Unit& u = p_.units[i];
      const bool uncalled = !called_[i];
      // A main program is a root in any case, a subroutine or function only when nothing calls it.
      if (u.kind == UnitKind::Program || ((u.kind == UnitKind::Subroutine || u.kind == UnitKind::Function) && uncalled)) {
        roots.push_back(static_cast<int>(i));
      }
    }
    if (o_.treeAlphabetic) {
      std::stable_sort(roots.begin(), roots.end(), [&](int x, int y) {
        return p_.units[static_cast<std::size_t>(x)].name < p_.units[static_cast<std::size_t>(y)].name;
      });
    }
    return roots;
  }

  // Writes the tree below `unit`; false when it grew too large.
  bool Tree(int unit) {
    // Only the path starts afresh. `lines_` and `shownAt_` carry on from root to root, so
    // numbering continues and a later tree can refer to a line of an earlier one.
    path_.clear();
    return Node(unit, Label(p_.units[static_cast<std::size_t>(unit)].name, 1), 0);
  }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // A call of `node`: a second call of the same name counts on the first.
  void AddChild(int node, Child c) {
    auto& list = children_[static_cast<std::size_t>(node)];
    // Calls of A, B and A give the children A with count 2 and B, in the order of their first
    // call.
    auto it = std::find_if(list.begin(), list.end(), [&](const Child& x) { return x.name == c.name; });
    if (it != list.end()) {
      ++it->count;
    } else {
      list.push_back(std::move(c));
    }
  }

  // The children of a generic interface's node: its specific procedures, each once.
  void Specifics(int node, const GenericProc& g) {
    const auto& listed = p_.units[static_cast<std::size_t>(g.unit)].generics[static_cast<std::size_t>(g.index)].specifics;
    auto& list = children_[static_cast<std::size_t>(node)];
    // The views point at strings held by the program, not at the entries of `list`, so they stay
    // valid while `list` grows.
    std::unordered_set<std::string_view> seen;
    // The two lists are matched by position: the name at `k` belongs to the unit at `k`, which is
    // negative when there is no such unit.
    for (std::size_t k = 0; k < listed.size() && k < g.specifics.size(); ++k) {
      const int unit = g.specifics[k];
      if (unit < 0 && o_.treeNoUndefined) continue;
      const std::string& name = unit >= 0 ? p_.units[static_cast<std::size_t>(unit)].name : listed[k].first;
      if (seen.insert(name).second) list.push_back({name, unit, false, false});
    }
  }

  std::string Name(const std::string& n) const { return o_.xrefLower ? TextLowerCopy(n) : n; }

  static std::string Label(const std::string& name, int count) {
    return count > 1 ? name + " (" + std::to_string(count) + ")" : name;
  }

  std::string ChildLabel(const Child& c) const {
    std::string s = Label(Name(c.name), c.count);
    if (c.generic) {
      s += " <generic>";
    } else if (c.target < 0) {
      s += c.intrinsic ? " <library>" : " <external>";
    }
    return s;
  }

  // False means that the line limit is reached, and the callers pass it up to end the whole tree.
  // The number printed is the value `lines_.size()` has after the line is added, which Node stores
  // for later references.
  bool Emit(std::size_t depth, const std::string& text) {
    if (lines_.size() >= kMaxTreeLines) return false;
    char number[16];
    std::snprintf(number, sizeof number, "%6zu  ", lines_.size() + 1);
    lines_.push_back(number + std::string(depth * (o_.treeCondensed ? 2 : 4), ' ') + text);
    return true;
  }

  bool IsLeaf(const Child& c) const {
    return c.target < 0 || children_[static_cast<std::size_t>(c.target)].empty();
  }

  bool Node(int node, const std::string& label, std::size_t depth) {
    const auto u = static_cast<std::size_t>(node);
    const auto onPath = std::find(path_.begin(), path_.end(), node);
    if (onPath != path_.end()) return Emit(depth, label + "  recursive, see " + std::to_string(shownAt_[u]));
    // A node without children is simply written again, as a reference would save no lines.
    if (o_.treeTrim && shownAt_[u] != 0 && !children_[u].empty()) {
      return Emit(depth, label + "  see " + std::to_string(shownAt_[u]));
    }
    if (depth >= kMaxTreeDepth && !children_[u].empty()) return Emit(depth, label + "  deeper calls not shown");
    if (!Emit(depth, label)) return false;
    // Without trimming, each new copy overwrites the number, so a recursive call refers to the
    // copy on the current path.
    shownAt_[u] = lines_.size();
    path_.push_back(node);
    std::string leaves;
    for (const Child& c : children_[u]) {
      // Leaves are gathered here and written as one comma-separated line after the children that
      // have calls of their own.
      if (o_.treeSquish && IsLeaf(c)) {
        leaves += (leaves.empty() ? "" : ", ") + ChildLabel(c);
        continue;
      }
      const bool ok = c.target >= 0 ? Node(c.target, ChildLabel(c), depth + 1) : Emit(depth + 1, ChildLabel(c));
      if (!ok) return false;
    }
    if (!leaves.empty() && !Emit(depth + 1, leaves)) return false;
    path_.pop_back();
    return true;
  }

  const Program& p_;
  const Options& o_;
  // Must stay declared before `shownAt_`, whose size the constructor takes from it.
  std::vector<std::vector<Child>> children_;
  std::vector<std::size_t> shownAt_;
  std::vector<bool> called_;
  std::vector<int> path_;
  std::vector<std::string> lines_;
};

}  // namespace

std::string ReportCallTree(const Program& prog, const Analysis& an, const Options& opt, const std::string& date) {
  TreeBuilder tree(prog, an, opt);
  std::vector<std::string> missing;
  const std::vector<int> roots = tree.Roots(missing);
  std::vector<std::size_t> starts;
  for (int root : roots) {
    starts.push_back(tree.Lines().size());
    // Too large a tree replaces the whole report with this one line.
    if (!tree.Tree(root)) return "Error: File is too large\n";
  }
  ReportWriter w("Call Tree", opt, date);
  w.Line(">>> Call tree: " + std::to_string(roots.size()) + " roots");
  for (const std::string& m : missing) w.Line("Root " + m + " is not defined in the analysed files");
  w.Blank();
  for (std::size_t r = 0; r < starts.size(); ++r) {
    const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : tree.Lines().size();
    for (std::size_t i = starts[r]; i < end; ++i) {
      // A tree has no blank lines inside, so without the hint a page would run on to twice its
      // normal length before breaking.
      w.BreakHint();
      w.Line(tree.Lines()[i]);
    }
    if (!opt.treeCondensed) w.Blank();
  }
  return w.Text();
}

}  // namespace brask
