#include "use_lookup.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace brask {

UseLookup::UseLookup(const UnitList& units, const std::unordered_map<std::string, int>& modules, Has has,
                     const Names& names)
    : units_(units), modules_(modules), has_(std::move(has)), stamp_(units.size(), 0), seenAs_(units.size()) {
  RankModules();
  for (const Unit& u : units_) {
    for (const auto& use : u.uses) {
      for (const auto& [local, there] : use.renames) {
        if (local == there) continue;
        renamed_.insert(local);
        renamedTo_.insert(there);
      }
    }
  }
  for (const auto& entry : modules_) {
    const int module = entry.second;
    names(module, [&](const std::string& defined) { Define(module, defined); });
  }
}

int UseLookup::ModuleOf(const std::string& module) const {
  auto it = modules_.find(module);
  return it == modules_.end() ? -1 : it->second;
}

// Ranks the modules so that each one ranks above the modules it uses (the strongly
// connected components of the USE graph in the order Tarjan's algorithm closes them, sinks
// first), and marks the modules from which USE statements lead into a cycle. An explicit
// stack, so that a long chain of modules cannot exhaust the call stack.
void UseLookup::RankModules() {
  const std::size_t n = units_.size();
  rank_.assign(n, -1);
  reachesCycle_.assign(n, false);
  std::vector<int> order(n, -1);
  std::vector<int> low(n, -1);
  std::vector<bool> onStack(n, false);
  std::vector<int> open;                             // units of the components not yet closed
  std::vector<std::pair<int, std::size_t>> frames;  // unit, its next USE statement
  int visited = 0;
  int closed = 0;
  const auto enter = [&](int m) {
    order[static_cast<std::size_t>(m)] = low[static_cast<std::size_t>(m)] = visited++;
    open.push_back(m);
    onStack[static_cast<std::size_t>(m)] = true;
    frames.emplace_back(m, 0);
  };
  const auto close = [&](int root) {
    const std::size_t first = static_cast<std::size_t>(std::find(open.begin(), open.end(), root) - open.begin());
    bool cycle = false;
    for (std::size_t k = first; k < open.size(); ++k) {
      const auto m = static_cast<std::size_t>(open[k]);
      onStack[m] = false;
      rank_[m] = closed;
      for (const auto& use : units_[m].uses) {
        const int c = ModuleOf(use.module);
        if (c < 0) continue;
        const auto cu = static_cast<std::size_t>(c);
        cycle = cycle || rank_[cu] == closed || reachesCycle_[cu];
      }
    }
    for (std::size_t k = first; k < open.size(); ++k) reachesCycle_[static_cast<std::size_t>(open[k])] = cycle;
    open.resize(first);
    ++closed;
  };
  for (const auto& [name, root] : modules_) {
    if (order[static_cast<std::size_t>(root)] >= 0) continue;
    enter(root);
    while (!frames.empty()) {
      auto [m, next] = frames.back();
      const auto mu = static_cast<std::size_t>(m);
      const auto& uses = units_[mu].uses;
      if (next < uses.size()) {
        ++frames.back().second;
        const int c = ModuleOf(uses[next].module);
        if (c < 0) continue;
        const auto cu = static_cast<std::size_t>(c);
        if (order[cu] < 0) {
          enter(c);
        } else if (onStack[cu]) {
          low[mu] = std::min(low[mu], order[cu]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) {
        const auto parent = static_cast<std::size_t>(frames.back().first);
        low[parent] = std::min(low[parent], low[mu]);
      }
      if (low[mu] == order[mu]) close(m);
    }
  }
}

void UseLookup::Define(int module, const std::string& name) {
  const int rank = rank_[static_cast<std::size_t>(module)];
  auto [it, fresh] = lowestRank_.try_emplace(name, rank);
  if (!fresh) it->second = std::min(it->second, rank);
}

void UseLookup::Defined(int module, const std::string& name) {
  if (ModuleOf(units_[static_cast<std::size_t>(module)].name) != module) return;  // no USE reaches it
  Define(module, name);
  memo_.erase(name);
  // The search for a renamed name seeks this one in the modules below the rename.
  if (renamedTo_.count(name) == 0) return;
  for (const auto& renamed : renamed_) memo_.erase(renamed);
}

// The name that `wanted` has in the module that `use` names, or nullptr when the USE statement
// gives no access to it there: an ONLY list that does not name it, or a rename that gives the
// module's entity of that name another local name.
const std::string* UseLookup::RemoteName(const Unit::Use& use, const std::string& wanted) {
  for (const auto& [local, there] : use.renames) {
    if (local == wanted) return &there;
  }
  if (use.only) return std::binary_search(use.names.begin(), use.names.end(), wanted) ? &wanted : nullptr;
  for (const auto& [local, there] : use.renames) {
    if (there == wanted) return nullptr;
  }
  return std::binary_search(use.hidden.begin(), use.hidden.end(), wanted) ? nullptr : &wanted;
}

void UseLookup::Combine(std::vector<Unit::Use>& uses) {
  if (uses.size() < 2) return;
  std::unordered_map<std::string, std::vector<std::size_t>> ofModule;  // module -> its USE statements
  for (std::size_t k = 0; k < uses.size(); ++k) ofModule[uses[k].module].push_back(k);
  for (const auto& [module, statements] : ofModule) {
    if (statements.size() < 2) continue;
    for (std::size_t k : statements) {
      Unit::Use& use = uses[k];
      if (use.only) continue;
      for (std::size_t other : statements) {
        if (other == k) continue;
        for (const auto& [local, there] : uses[other].renames) {
          if (local != there) use.hidden.push_back(there);
        }
      }
      std::sort(use.hidden.begin(), use.hidden.end());
      use.hidden.erase(std::unique(use.hidden.begin(), use.hidden.end()), use.hidden.end());
    }
  }
}

// Whether a remembered answer is the walk's: no module that the unit uses leads into a
// cycle, so that every module the walk has seen before has been searched through.
bool UseLookup::Rememberable(int unit) const {
  for (const auto& use : units_[static_cast<std::size_t>(unit)].uses) {
    const int c = ModuleOf(use.module);
    if (c >= 0 && reachesCycle_[static_cast<std::size_t>(c)]) return false;
  }
  return true;
}

UseLookup::Found UseLookup::Find(int unit, const std::string& name) {
  if (!Rememberable(unit)) return Walk(unit, name);
  if (renamed_.count(name) == 0 && lowestRank_.count(name) == 0) return {};
  for (const auto& use : units_[static_cast<std::size_t>(unit)].uses) {
    const int c = ModuleOf(use.module);
    const std::string* remote = RemoteName(use, name);
    if (c < 0 || remote == nullptr) continue;
    if (const Found f = Remembered(c, *remote)) return f;
  }
  return {};
}

// What module `module` decides on its own for `name`: remembered, kept PRIVATE there (its
// own entity or one it uses: the units using it see neither), defined there, or (for a
// name that no USE statement renames) out of reach, as every module defining the name ranks
// higher; nothing when its USE statements must be searched.
std::optional<UseLookup::Found> UseLookup::Settled(int module, const std::string& name) {
  auto& memo = memo_[name];
  auto it = memo.find(module);
  if (it != memo.end()) return it->second;
  if (!units_[static_cast<std::size_t>(module)].Exports(name)) return memo.emplace(module, Found{}).first->second;
  if (renamed_.count(name) == 0) {
    auto lowest = lowestRank_.find(name);
    if (lowest == lowestRank_.end() || rank_[static_cast<std::size_t>(module)] < lowest->second) {
      return memo.emplace(module, Found{}).first->second;
    }
  }
  const int value = has_(module, name);
  if (value < 0) return std::nullopt;
  return memo.emplace(module, Found{module, value}).first->second;
}

// What the walk started at `module` finds for `name`, depth first in USE order: remembered
// per module and name, so each module is searched once per name.
UseLookup::Found UseLookup::Remembered(int module, const std::string& name) {
  if (const auto settled = Settled(module, name)) return *settled;
  struct Frame {
    int module;
    std::string name;
    std::size_t next = 0;
  };
  std::vector<Frame> frames{{module, name}};
  const auto settle = [&](Frame& frame, Found found) {
    memo_[frame.name].emplace(frame.module, found);
    frames.pop_back();
  };
  while (!frames.empty()) {
    Frame& frame = frames.back();
    const auto& uses = units_[static_cast<std::size_t>(frame.module)].uses;
    if (frame.next == uses.size()) {
      settle(frame, {});
      continue;
    }
    const Unit::Use& use = uses[frame.next];
    const int c = ModuleOf(use.module);
    const std::string* remote = RemoteName(use, frame.name);
    if (c < 0 || remote == nullptr) {
      ++frame.next;
      continue;
    }
    const std::optional<Found> below = Settled(c, *remote);
    if (!below) {
      frames.push_back(Frame{c, *remote});
    } else if (!*below) {
      ++frame.next;
    } else {
      settle(frame, *below);
    }
  }
  return *Settled(module, name);
}

// Whether this walk meets module `module` for `name` the first time.
bool UseLookup::FirstVisit(int module, const std::string& name) {
  const auto m = static_cast<std::size_t>(module);
  if (stamp_[m] != walk_) {
    stamp_[m] = walk_;
    seenAs_[m].clear();
  }
  auto& seen = seenAs_[m];
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
  seen.push_back(name);
  return true;
}

// The search itself: depth first in USE order, following renames and ONLY lists, each module
// once per name sought there, none past a module that keeps the name PRIVATE. An explicit stack, so that a long chain of modules cannot
// exhaust the call stack.
UseLookup::Found UseLookup::Walk(int unit, const std::string& name) {
  ++walk_;
  std::vector<std::pair<int, std::string>> todo;
  const auto pushUses = [&](int from, const std::string& wanted) {
    const auto& uses = units_[static_cast<std::size_t>(from)].uses;
    for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
      const int mod = ModuleOf(use->module);
      const std::string* remote = RemoteName(*use, wanted);
      if (mod >= 0 && remote != nullptr) todo.emplace_back(mod, *remote);
    }
  };
  pushUses(unit, name);
  while (!todo.empty()) {
    auto [module, wanted] = std::move(todo.back());
    todo.pop_back();
    if (!FirstVisit(module, wanted) || !units_[static_cast<std::size_t>(module)].Exports(wanted)) continue;
    const int value = has_(module, wanted);
    if (value >= 0) return {module, value};
    pushUses(module, wanted);
  }
  return {};
}

}  // namespace brask
