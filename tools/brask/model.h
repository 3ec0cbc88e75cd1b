// What the parser learns from the sources: program units with their
// declarations and the events (sets, uses, calls) of their statements.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "source.h"

namespace brask {

enum class UnitKind : std::uint8_t { Program, Module, Subroutine, Function, BlockData };

enum class EventKind : std::uint8_t {
  Set,        // assigned, read, DO variable, ALLOCATE, initialised
  Used,       // value referenced
  Arg,        // passed whole as an actual argument: referenced and maybe set
  NameParen,  // name followed by "(": array element or function reference
  Called,     // CALL statement
  Named,      // procedure name in EXTERNAL and MODULE PROCEDURE lists
  Declared,   // named in a declaration statement
  ImpliedDo,  // control variable of an implied DO local to it (array constructor, DATA)
  Bound,      // CALL through a component of a variable: a type-bound procedure or a procedure pointer
  WriteUnit,  // unit of a WRITE: set when a character variable (an internal file), else used
  ReadFormat, // format or namelist group of a READ: a group's members are set, else used
};

// What a procedure does with a dummy argument, as its INTENT (or VALUE) says.
enum class Intent : std::uint8_t { Unknown, In, Out, InOut };

// A name of the program's name table: one copy of each spelling, shared by every event that
// names it, so an event holds a number and not a string of its own.
using NameId = std::uint32_t;
inline constexpr NameId kNoName = 0;  // the empty name, first in every table

// The spellings of the names that events hold. Not copyable: the numbers of a program's events
// are those of its own table.
class NameTable {
 public:
  NameTable() { Intern(""); }
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  NameTable(NameTable&&) = default;
  NameTable& operator=(NameTable&&) = default;
  NameId Intern(const std::string& name) {
    const auto [at, fresh] = ids_.try_emplace(name, static_cast<NameId>(texts_.size()));
    if (fresh) texts_.push_back(&at->first);
    return at->second;
  }
  const std::string& Text(NameId id) const { return *texts_[id]; }

 private:
  std::unordered_map<std::string, NameId> ids_;  // nodes stay where they are as the map grows
  std::vector<const std::string*> texts_;        // by number: the spelling in ids_
};

struct Event {
  NameId name = 0;  // in the program's name table
  Loc loc;
  int nargs = -1;     // for NameParen and Called
  int parent = -1;    // for Arg: the NameParen, Called or Bound event it belongs to
  int position = -1;  // for Arg: its place among the actual arguments, from 0
  // Index into the unit's `words`, -1 when none. For Arg: the dummy that a keyword argument
  // names. For Bound: the components after the variable (name) and the binding called, as in
  // "GRID%GET". Kept apart, as most events have none.
  int word = -1;
  EventKind kind = EventKind::Used;
  // One bit each, so that an event stays 32 bytes.
  bool function : 1 = false;  // for Bound: a reference in an expression, which may also be a component's element
  bool part : 1 = false;  // for Set: a part of the variable gets the value (element, substring, component)
  // For Set: a pointer assignment (=>), which gives no value to a target. For Used and
  // NameParen: the target of one, which may get values through the pointer later.
  bool association : 1 = false;
  bool colon : 1 = false;  // for NameParen and Arg: a colon in the parentheses (a substring or section)
};

struct Decl {
  std::string name;
  Loc loc;
  NameId type = kNoName;     // in the name table: "INTEGER", "REAL", "TYPE(POINT)"; kNoName when implicit
  bool declared = false;     // named in a declaration statement
  bool array = false;
  bool parameter = false;
  bool dummy = false;
  bool common = false;
  bool external = false;
  bool intrinsic = false;
  bool optional = false;
  bool initialized = false;  // initial value, DATA, EQUIVALENCE
  bool pointer = false;      // POINTER or ALLOCATABLE
  bool isPointer = false;    // POINTER: a value given to a part of it is given to its target
  bool procedure = false;    // declared by a PROCEDURE statement: a procedure pointer or dummy procedure
  bool stmtDummy = false;    // typed here to give a statement function's dummy argument its type
  Intent intent = Intent::Unknown;  // for a dummy argument
  bool namelist = false;     // a NAMELIST group: its members are in the unit's namelists
};

struct Unit {
  UnitKind kind = UnitKind::Program;
  std::string name;
  Loc loc;
  Loc endLoc;
  int host = -1;               // unit that CONTAINS this one
  std::uint32_t top = 0;       // analysed source file
  std::vector<std::string> dummies;
  std::string result;          // function result variable
  bool implicitNone = false;
  // By first letter (A to Z), from IMPLICIT statements; empty for the many units without one.
  std::vector<std::string> implicitTypes;
  bool hasEnd = false;
  bool submodule = false;      // a submodule (kind Module): its parent's entities are visible
  std::string parentModule;    // for a submodule: the module it extends
  bool separateBody = false;   // MODULE PROCEDURE body: the dummies are declared in its interface
  bool bindC = false;          // BIND(C): other languages may call it
  struct Use {
    std::string module;
    Loc loc;
    bool only = false;
    std::vector<std::pair<std::string, std::string>> renames;  // local name, name in the module
    std::vector<std::string> names;  // with ONLY: the names listed without a rename, sorted
    // Without ONLY: the names that a rename in another USE statement of the module in this unit
    // gives another local name, sorted. They are seen only under their new names.
    std::vector<std::string> hidden = {};
  };
  std::vector<Use> uses;
  bool privateDefault = false;  // a PRIVATE statement without names
  std::unordered_set<std::string> privateNames;  // named in PRIVATE statements
  std::unordered_set<std::string> publicNames;   // named in PUBLIC statements
  // Whether a unit that uses this module gets `name` from it.
  bool Exports(const std::string& name) const {
    return privateDefault ? publicNames.count(name) != 0 : privateNames.count(name) == 0;
  }
  // A generic interface: INTERFACE name ... END INTERFACE, the procedures that the name
  // stands for listed by MODULE PROCEDURE or PROCEDURE, or declared by the block's bodies.
  // Operator and assignment interfaces are not kept: they are not used by name.
  struct Generic {
    std::string name;
    Loc loc;
    std::vector<std::pair<std::string, Loc>> specifics;  // name, where the block names it
  };
  std::vector<Generic> generics;
  std::vector<std::string> interfaces;            // procedures declared in interface bodies
  // An interface body's procedure with its dummies and what it does with them.
  struct InterfaceBody {
    std::string name;
    std::vector<std::string> dummies;
    std::vector<Intent> intents;  // same order, from the body's declarations
  };
  std::vector<InterfaceBody> interfaceBodies;
  std::unordered_map<std::string, Loc> stmtFunctions;  // statement functions defined here, where
  // ENTRY statements: further names by which the procedure is called, each with its own
  // dummies: the name and, in a function, its result variable (the name or its RESULT).
  std::vector<std::pair<std::string, std::string>> entries;
  std::unordered_map<std::string, std::vector<std::string>> namelists;  // group -> its members, in order
  std::vector<std::pair<std::string, Loc>> types; // derived types defined here
  // What a derived type defined here holds for calls through its variables: its parent type,
  // its components of derived type and its procedure bindings. Same order as `types`.
  struct Binding {
    std::string name;
    std::vector<std::string> targets;  // the procedure, or for GENERIC the bindings it stands for
    bool generic = false;
    bool nopass = false;
    std::string pass;  // PASS(name): the dummy that receives the object, empty for the first
  };
  struct TypeBody {
    std::string parent;  // EXTENDS(parent), empty when none
    std::vector<std::pair<std::string, std::string>> components;  // name, derived type name
    std::vector<Binding> bindings;
  };
  std::vector<TypeBody> typeBodies;
  std::vector<std::pair<std::string, Loc>> commons;  // common blocks named here
  std::vector<Decl> decls;
  // The declarations by name, once there are more than kDeclsScanned (most units have a few,
  // found by looking at each).
  static constexpr std::size_t kDeclsScanned = 16;
  std::unordered_map<std::string, int> declHash;
  // The parser's record for the analysis, which releases both once it has resolved the unit.
  std::vector<Event> events;
  std::vector<std::string> words;  // what events name besides their name (Event::word)
  std::uint32_t statements = 0;

  // The index in decls of the declaration of `n`, -1 when there is none.
  int DeclIndexOf(const std::string& n) const {
    if (decls.size() > kDeclsScanned) {
      const auto it = declHash.find(n);
      return it == declHash.end() ? -1 : it->second;
    }
    for (std::size_t i = 0; i < decls.size(); ++i)
      if (decls[i].name == n) return static_cast<int>(i);
    return -1;
  }
  Decl& DeclFor(const std::string& n, Loc at) {
    if (const int known = DeclIndexOf(n); known >= 0) return decls[static_cast<std::size_t>(known)];
    decls.push_back(Decl{});
    decls.back().name = n;
    decls.back().loc = at;
    if (decls.size() > kDeclsScanned) {
      if (declHash.empty())
        for (std::size_t i = 0; i + 1 < decls.size(); ++i) declHash.emplace(decls[i].name, static_cast<int>(i));
      declHash.emplace(n, static_cast<int>(decls.size() - 1));
    }
    return decls.back();
  }
  const Decl* Find(const std::string& n) const {
    const int at = DeclIndexOf(n);
    return at < 0 ? nullptr : &decls[static_cast<std::size_t>(at)];
  }
};

struct FileStats {
  std::uint32_t lines = 0;
  std::uint32_t code = 0;
  std::uint32_t comment = 0;
  std::uint32_t blank = 0;
  std::uint32_t statements = 0;
  std::uint32_t includes = 0;
  bool read = false;
};

// One message found in the sources.
struct Finding {
  int message = 0;
  Loc loc;
  bool hasLoc = true;
  std::uint32_t top = 0;       // analysed source the message belongs to
  int unit = -1;               // unit index, -1 when none
  std::string detail;          // the text after the message's own words
  bool global = false;         // found by global checking
};

// The program units in the order they were read. A deque, so the list grows without copying
// what it holds (a vector would, at twice the size, for a moment).
using UnitList = std::deque<Unit>;

struct Program {
  NameTable names;                         // the names that the units' events hold
  SourceSet src;
  std::vector<std::uint32_t> tops;         // file indices of the analysed sources
  std::vector<FileStats> stats;            // per analysed source, same order as tops
  UnitList units;
  std::deque<Finding> findings;            // a deque: it grows without copying what it holds
};

// Appends a finding of analysed source `top` (a file index) at `loc`.
inline Finding& FindingAdd(Program& prog, int message, std::uint32_t top, Loc loc, std::string detail) {
  Finding f;
  f.message = message;
  f.loc = loc;
  f.top = top;
  f.detail = std::move(detail);
  prog.findings.push_back(std::move(f));
  return prog.findings.back();
}

}  // namespace brask
