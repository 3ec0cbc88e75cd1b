// What a name stands for in the modules that a unit uses: a search through the USE
// statements, depth first in USE order, following renames and ONLY lists, each module once per
// name sought there (two USE statements of one module may seek it under two names). A module
// gives no name that it keeps PRIVATE, whether its own or one from a module it uses.
//
// Real projects chain thousands of modules, and most names looked up (locals, dummies,
// intrinsic procedures, implicitly typed names) are defined in no module at all, so a walk
// down the whole chain for every name would cost the square of the chain's length. The
// search therefore answers at once for a name that no module defines, and remembers per
// module and name what the walk started there finds, computed once in dependency order.
// Below a cycle of USE statements, where a remembered answer could differ from the walk, it
// walks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model.h"

namespace brask {

class UseLookup {
 public:
  // What module `module` itself defines under `name` (a declaration, a generic interface):
  // a value of its own, -1 when nothing.
  using Has = std::function<int(int module, const std::string& name)>;
  // The names that module `module` defines, each passed to `add`.
  using Names = std::function<void(int module, const std::function<void(const std::string&)>& add)>;

  struct Found {
    int module = -1;  // -1 when no module defines the name
    int value = -1;   // what Has returned there
    explicit operator bool() const { return module >= 0; }
  };

  // `modules` maps a module's name to its unit, the one that USE statements reach.
  UseLookup(const UnitList& units, const std::unordered_map<std::string, int>& modules, Has has,
            const Names& names);

  // What `name` stands for in the modules that `unit` uses (not in the unit itself).
  Found Find(int unit, const std::string& name);

  // The same answer by the plain search, walking the USE statements every time.
  Found Walk(int unit, const std::string& name);

  // Module `module` now defines `name` (a name declared implicitly at module level).
  void Defined(int module, const std::string& name);

  // The name that the local name `wanted` has in the module that `use` names, or nullptr when
  // the USE statement gives no access to it: an ONLY list that does not name it, or a rename
  // that gives the module's entity of that name another local name.
  static const std::string* RemoteName(const Unit::Use& use, const std::string& wanted);

  // Gives the USE statements of one unit their combined meaning: where the unit uses a module
  // more than once, a name of the module that a rename in one of them gives another local name
  // is seen only under that name, also through the others without ONLY (Unit::Use::hidden).
  static void Combine(std::vector<Unit::Use>& uses);

 private:
  int ModuleOf(const std::string& module) const;
  void RankModules();
  void Define(int module, const std::string& name);
  bool Rememberable(int unit) const;
  std::optional<Found> Settled(int module, const std::string& name);
  Found Remembered(int module, const std::string& name);
  bool FirstVisit(int module, const std::string& name);

  const UnitList& units_;
  const std::unordered_map<std::string, int>& modules_;
  Has has_;
  std::vector<int> rank_;           // per module: below every module that uses it
  std::vector<bool> reachesCycle_;  // per module: its USE statements lead into a cycle
  std::unordered_set<std::string> renamed_;         // local names that a USE statement renames
  std::unordered_set<std::string> renamedTo_;       // the names they have in their modules
  std::unordered_map<std::string, int> lowestRank_;  // defined name -> lowest rank defining it
  // name -> module -> what the search started at the module finds for it
  std::unordered_map<std::string, std::unordered_map<int, Found>> memo_;
  std::vector<unsigned> stamp_;  // per unit: the walk that last visited it
  std::vector<std::vector<std::string>> seenAs_;  // per unit: the names that walk sought there
  unsigned walk_ = 0;
};

}  // namespace brask
