// Whole-program analysis: every name of every unit resolved to a variable
// or a procedure, the references gathered for the cross reference and the
// call tree, and the unit and global checks.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "intrinsics.h"
#include "model.h"
#include "options.h"
#include "progress.h"

namespace brask {

struct Ref {
  int unit;  // referencing unit
  EventKind kind;
  Loc loc;
};

// A variable or parameter: a declaration of one unit with all its references.
struct Symbol {
  int owner;  // unit index
  int decl;   // index into the owner's decls
  std::vector<Ref> refs;
  bool set = false;
  bool used = false;
  bool maybeSet = false;  // passed whole to a procedure
  bool function = false;  // a procedure (a typed external function, a dummy procedure), not a variable
};

struct CallEdge {
  int caller;          // unit index
  std::string callee;
  Loc loc;
  int nargs;
  bool isCall;         // CALL statement, else function reference
  int target = -1;     // unit index of the definition, -1 when none
  bool intrinsic = false;
  bool dummy = false;  // a dummy procedure of the caller
  bool external = false;  // declared EXTERNAL in the caller: never the intrinsic of that name
  int generic = -1;    // the generic interface the name stands for (Analysis::genericProcs), -1 when none
  // The name reaches no one definition: it is defined in more than one place where the caller
  // looks for an external procedure, or only where the caller cannot reach it. `target` is
  // then the first definition, and the arguments are not counted against it.
  bool ambiguous = false;
};

// A generic interface of the analysed files and the procedures its name stands for. Which of
// them a call reaches depends on the arguments' types, so a call through the name reaches
// each of them.
struct GenericProc {
  int unit;    // unit of the interface block
  int index;   // into that unit's generics
  std::vector<int> specifics;  // per specific: its unit, -1 when no analysed file defines it
};

// The two long lists are deques, so they grow without copying what they hold.
struct Analysis {
  std::deque<Symbol> symbols;
  std::vector<std::vector<int>> symbolOf;  // per unit, per decl: symbol index or -1
  std::deque<CallEdge> calls;
  std::unordered_map<std::string, std::vector<int>> procedures;  // name -> subroutine/function units
  std::unordered_map<std::string, int> modules;                  // name -> module unit
  std::unordered_set<std::string> generics;  // generic and interface-declared names
  std::vector<GenericProc> genericProcs;
  std::vector<bool> viaGeneric;      // per unit: a specific of a generic name that another unit calls
  std::unordered_set<std::string> typeNames; // derived types defined in the analysed files
  std::vector<bool> unknownUse;      // per unit: sees a module that no analysed file defines
  std::vector<std::vector<Ref>> procRefs;  // per unit: references to it as a procedure
};

// Resolves every event and runs the checks; findings go to prog.findings. The units' events
// are released as they are resolved. `resolving` hears
// of each unit whose names are resolved.
Analysis Analyze(Program& prog, const Options& opt, const ProgressStep& resolving = {});

}  // namespace brask
