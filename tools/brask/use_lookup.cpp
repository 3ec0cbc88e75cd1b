#include "use_lookup.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace brask {

UseLookup::UseLookup(const std::vector<Unit>& units, const std::unordered_map<std::string, int>& modules, Has has,
                     const Names& names)
    : units_(units), modules_(modules), has_(std::move(has)), stamp_(units.size(), 0) {
  RankModules();
  for (const Unit& u : units_) {
    for (const auto& use : u.uses) {
      for (const auto& [local, there] : use.renames) {
        if (local != there) renamed_.insert(local);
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
}

// Whether a remembered answer is the walk's: the name is renamed nowhere, so it is the name
// sought in every module, and no module that the unit uses leads into a cycle, so that the
// modules that the walk skips as seen are ones whose own search found nothing.
bool UseLookup::Rememberable(int unit, const std::string& name) const {
  if (renamed_.count(name) != 0) return false;
  for (const auto& use : units_[static_cast<std::size_t>(unit)].uses) {
    const int c = ModuleOf(use.module);
    if (c >= 0 && reachesCycle_[static_cast<std::size_t>(c)]) return false;
  }
  return true;
}

UseLookup::Found UseLookup::Find(int unit, const std::string& name) {
  if (!Rememberable(unit, name)) return Walk(unit, name);
  if (lowestRank_.count(name) == 0) return {};
  for (const auto& use : units_[static_cast<std::size_t>(unit)].uses) {
    const int c = ModuleOf(use.module);
    if (c < 0) continue;
    if (Found f = Remembered(c, name)) return f;
  }
  return {};
}

// What `name` stands for in `module` or in the modules it uses, depth first in USE order:
// remembered per module, so each module is searched once per name. A module ranked below
// every module that defines the name reaches none of them.
UseLookup::Found UseLookup::Remembered(int module, const std::string& name) {
  auto& memo = memo_[name];
  const int lowest = lowestRank_.at(name);
  const auto settle = [&](int m) {
    if (memo.count(m) != 0) return true;
    if (rank_[static_cast<std::size_t>(m)] < lowest) {
      memo.emplace(m, Found{});
      return true;
    }
    const int value = has_(m, name);
    if (value < 0) return false;
    memo.emplace(m, Found{m, value});
    return true;
  };
  std::vector<std::pair<int, std::size_t>> frames;  // module, its next USE statement
  if (!settle(module)) frames.emplace_back(module, 0);
  while (!frames.empty()) {
    auto& [m, next] = frames.back();
    const auto& uses = units_[static_cast<std::size_t>(m)].uses;
    if (next == uses.size()) {
      memo.emplace(m, Found{});
      frames.pop_back();
      continue;
    }
    const int c = ModuleOf(uses[next].module);
    if (c < 0) {
      ++next;
    } else if (!settle(c)) {
      frames.emplace_back(c, 0);
    } else if (const Found f = memo.at(c)) {
      memo.emplace(m, f);
      frames.pop_back();
    } else {
      ++next;
    }
  }
  return memo.at(module);
}

// The search itself: depth first in USE order, following renames, each module once. An
// explicit stack, so that a long chain of modules cannot exhaust the call stack.
UseLookup::Found UseLookup::Walk(int unit, const std::string& name) {
  ++walk_;
  std::vector<std::pair<int, std::string>> todo;
  const auto pushUses = [&](int from, const std::string& wanted) {
    const auto& uses = units_[static_cast<std::size_t>(from)].uses;
    for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
      const int mod = ModuleOf(use->module);
      if (mod < 0) continue;
      const std::string* remote = &wanted;
      for (const auto& [local, there] : use->renames) {
        if (local == wanted) remote = &there;
      }
      todo.emplace_back(mod, *remote);
    }
  };
  pushUses(unit, name);
  while (!todo.empty()) {
    auto [module, wanted] = std::move(todo.back());
    todo.pop_back();
    unsigned& stamp = stamp_[static_cast<std::size_t>(module)];
    if (stamp == walk_) continue;
    stamp = walk_;
    const int value = has_(module, wanted);
    if (value >= 0) return {module, value};
    pushUses(module, wanted);
  }
  return {};
}

}  // namespace brask
