// The search for a name through USE statements: what it remembers per module and name must
// be what the plain walk finds, on chains, diamonds, renames, cycles, modules that no file
// defines, modules defined twice, and names that a module comes to define later.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "use_lookup.h"

namespace {

using brask::Unit;
using brask::UnitKind;
using brask::UseLookup;

struct Project {
  brask::UnitList units;
  std::unordered_map<std::string, int> modules;
  std::vector<std::map<std::string, int>> defines;  // per unit: name -> value

  int Add(UnitKind kind, const std::string& name) {
    Unit u;
    u.kind = kind;
    u.name = name;
    units.push_back(u);
    defines.emplace_back();
    const int index = static_cast<int>(units.size()) - 1;
    if (kind == UnitKind::Module) modules.try_emplace(name, index);
    return index;
  }
  using Renames = std::vector<std::pair<std::string, std::string>>;
  // USE module, or with renames USE module, ONLY: renames.
  void Use(int unit, const std::string& module, Renames renames = {}) {
    const bool only = !renames.empty();
    AddUse(unit, module, only, std::move(renames), {});
  }
  // USE module, ONLY: names, renames.
  void UseOnly(int unit, const std::string& module, std::vector<std::string> names, Renames renames = {}) {
    AddUse(unit, module, true, std::move(renames), std::move(names));
  }
  // USE module, renames (without ONLY: the renamed entities are not seen under their own names).
  void UseRenaming(int unit, const std::string& module, Renames renames) {
    AddUse(unit, module, false, std::move(renames), {});
  }
  void AddUse(int unit, const std::string& module, bool only, Renames renames, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    units[static_cast<std::size_t>(unit)].uses.push_back({module, {}, only, std::move(renames), std::move(names)});
  }
  void Define(int unit, const std::string& name) {
    defines[static_cast<std::size_t>(unit)].try_emplace(name, unit * 100 + static_cast<int>(name[0]));
  }
  // The search over the units, their USE statements combined per module as the parser does.
  UseLookup Lookup() {
    for (Unit& u : units) UseLookup::Combine(u.uses);
    return UseLookup(
        units, modules,
        [this](int m, const std::string& name) {
          const auto& d = defines[static_cast<std::size_t>(m)];
          auto it = d.find(name);
          return it == d.end() ? -1 : it->second;
        },
        [this](int m, const auto& add) {
          for (const auto& [name, value] : defines[static_cast<std::size_t>(m)]) add(name);
        });
  }
};

const std::vector<std::string> kNames{"A", "B", "C", "D", "E", "UNDEFINED"};

void ExpectAgree(const Project& p, UseLookup& lookup, const std::string& what) {
  for (int u = 0; u < static_cast<int>(p.units.size()); ++u) {
    for (const auto& name : kNames) {
      const UseLookup::Found found = lookup.Find(u, name);
      const UseLookup::Found walked = lookup.Walk(u, name);
      ASSERT_EQ(found.module, walked.module) << what << ": unit " << u << ", name " << name;
      ASSERT_EQ(found.value, walked.value) << what << ": unit " << u << ", name " << name;
    }
  }
}

// Fixed cases where a remembered answer could go wrong: the walk visits each module once per
// name it seeks there.
TEST(UseLookup, FixedGraphsAgreeWithTheWalk) {
  {
    // A chain: each module uses the one below; the bottom defines A, the middle B.
    Project p;
    for (int k = 0; k < 50; ++k) {
      p.Add(UnitKind::Module, "M" + std::to_string(k));
      if (k > 0) p.Use(k, "M" + std::to_string(k - 1));
    }
    p.Define(0, "A");
    p.Define(25, "B");
    UseLookup lookup = p.Lookup();
    EXPECT_EQ(lookup.Find(49, "A").module, 0);
    EXPECT_EQ(lookup.Find(49, "B").module, 25);
    EXPECT_FALSE(lookup.Find(20, "B"));
    EXPECT_FALSE(lookup.Find(49, "UNDEFINED"));
    // A module-level name declared while resolving becomes visible above it.
    p.Define(10, "E");
    lookup.Defined(10, "E");
    EXPECT_EQ(lookup.Find(49, "E").module, 10);
    EXPECT_FALSE(lookup.Find(10, "E"));
    ExpectAgree(p, lookup, "chain");
  }
  {
    // A diamond with a rename on one side: P uses L (A sought as A) and R (A sought as B);
    // both use D, which the walk searches once for each name, so R's rename reaches D's B.
    Project p;
    const int d = p.Add(UnitKind::Module, "D");
    const int l = p.Add(UnitKind::Module, "L");
    const int r = p.Add(UnitKind::Module, "R");
    const int prog = p.Add(UnitKind::Program, "P");
    p.Use(l, "D");
    p.Use(r, "D");
    p.Use(prog, "L");
    p.Use(prog, "R", {{"A", "B"}});
    p.Define(d, "B");
    UseLookup lookup = p.Lookup();
    EXPECT_EQ(lookup.Find(prog, "A").module, d);
    EXPECT_EQ(lookup.Find(r, "B").module, d);
    ExpectAgree(p, lookup, "diamond");
  }
  {
    // One module used twice, the second time with a rename (USE M, ONLY: A and USE M, ONLY:
    // C => B): C is M's B. An ONLY list hides what it does not name; a rename without ONLY
    // (USE M, E => D) hides only the renamed entity's own name. The USE statements of one
    // module combine: a rename in one (USE M, ONLY: E => D) hides D from another without ONLY
    // (USE M) too, unless an ONLY list names D.
    Project p;
    const int m = p.Add(UnitKind::Module, "M");
    const int twice = p.Add(UnitKind::Subroutine, "TWICE");
    const int renaming = p.Add(UnitKind::Subroutine, "RENAMING");
    const int hiding = p.Add(UnitKind::Subroutine, "HIDING");
    const int listing = p.Add(UnitKind::Subroutine, "LISTING");
    p.Define(m, "A");
    p.Define(m, "B");
    p.Define(m, "D");
    p.UseOnly(twice, "M", {"A"});
    p.UseOnly(twice, "M", {}, {{"C", "B"}});
    p.UseRenaming(renaming, "M", {{"E", "D"}});
    p.UseOnly(hiding, "M", {}, {{"E", "D"}});
    p.Use(hiding, "M");
    p.UseRenaming(listing, "M", {{"E", "D"}});
    p.UseOnly(listing, "M", {"D"});
    UseLookup lookup = p.Lookup();
    EXPECT_EQ(lookup.Find(twice, "A").module, m);
    EXPECT_EQ(lookup.Find(twice, "C").module, m);
    EXPECT_EQ(lookup.Find(twice, "C").value, lookup.Find(renaming, "B").value);
    EXPECT_FALSE(lookup.Find(twice, "B"));
    EXPECT_FALSE(lookup.Find(twice, "D"));
    EXPECT_EQ(lookup.Find(renaming, "E").value, m * 100 + 'D');
    EXPECT_FALSE(lookup.Find(renaming, "D"));
    EXPECT_EQ(lookup.Find(hiding, "A").module, m);
    EXPECT_EQ(lookup.Find(hiding, "E").value, m * 100 + 'D');
    EXPECT_FALSE(lookup.Find(hiding, "D"));
    EXPECT_EQ(lookup.Find(listing, "E").value, m * 100 + 'D');
    EXPECT_EQ(lookup.Find(listing, "D").value, m * 100 + 'D');
    ExpectAgree(p, lookup, "one module used twice");
  }
  {
    // A cycle below a chain, a module that no file defines, and a module defined twice
    // (USE reaches the first).
    Project p;
    const int a = p.Add(UnitKind::Module, "A");
    const int b = p.Add(UnitKind::Module, "B");
    const int c = p.Add(UnitKind::Module, "C");
    const int again = p.Add(UnitKind::Module, "C");
    p.Use(a, "B");
    p.Use(b, "A");
    p.Use(b, "NOWHERE");
    p.Use(c, "A");
    p.Use(again, "A");
    p.Define(b, "D");
    p.Define(again, "E");
    UseLookup lookup = p.Lookup();
    EXPECT_EQ(lookup.Find(c, "D").module, b);
    lookup.Defined(again, "C");
    ExpectAgree(p, lookup, "cycle");
  }
}

// Random module graphs: mostly using modules defined before them, now and then a cycle, a
// rename, an ONLY list, a module that no file defines, or a name defined later.
TEST(UseLookup, RandomGraphsAgreeWithTheWalk) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Project p;
    const int modules = 2 + pick(12);
    for (int k = 0; k < modules; ++k) p.Add(UnitKind::Module, "M" + std::to_string(chance(5) ? pick(k + 1) : k));
    for (int k = 0; k < 3; ++k) p.Add(UnitKind::Subroutine, "S" + std::to_string(k));
    for (int u = 0; u < static_cast<int>(p.units.size()); ++u) {
      const int uses = pick(4);
      for (int k = 0; k < uses; ++k) {
        const int target = chance(10) || u == 0 ? pick(modules + 1) : pick(std::min(u, modules));
        Project::Renames renames;
        if (chance(15)) renames.emplace_back(kNames[static_cast<std::size_t>(pick(5))], kNames[static_cast<std::size_t>(pick(5))]);
        const std::string module = "M" + std::to_string(target);
        if (chance(15)) {
          std::vector<std::string> only;
          for (const auto& name : kNames) {
            if (chance(40)) only.push_back(name);
          }
          p.UseOnly(u, module, only, renames);
        } else if (!renames.empty() && chance(30)) {
          p.UseRenaming(u, module, renames);
        } else {
          p.Use(u, module, renames);
        }
      }
      for (const auto& name : kNames) {
        if (name != "UNDEFINED" && chance(15)) p.Define(u, name);
      }
    }
    UseLookup lookup = p.Lookup();
    const std::string what = "seed " + std::to_string(seed);
    ExpectAgree(p, lookup, what);
    for (int k = 0; k < 3; ++k) {
      const int m = pick(modules);
      const std::string name = kNames[static_cast<std::size_t>(pick(5))];
      p.Define(m, name);
      lookup.Defined(m, name);
      ExpectAgree(p, lookup, what + " after a definition");
    }
  }
}

}  // namespace
