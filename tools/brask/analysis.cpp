#include "analysis.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "dummy_intents.h"
#include "message_numbers.h"
#include "messages.h"
#include "type_bindings.h"
#include "use_lookup.h"

namespace brask {

namespace {


// Names of a few units each (the procedures a unit contains, its derived types, interface
// bodies, generic interfaces) with what they stand for. Most units have none, so only the units
// that have some hold a table.
class PerUnitNames {
 public:
  using Table = std::unordered_map<std::string, int>;
  // Keeps the first value given for a name of a unit.
  void Add(int unit, const std::string& name, int value) { tables_[unit].emplace(name, value); }
  // The value of the name in the unit, -1 when none.
  int Find(int unit, const std::string& name) const {
    const Table* t = Of(unit);
    if (t == nullptr) return -1;
    const auto it = t->find(name);
    return it == t->end() ? -1 : it->second;
  }
  // The unit's table, nullptr when it has no names.
  const Table* Of(int unit) const {
    const auto it = tables_.find(unit);
    return it == tables_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<int, Table> tables_;
};

struct Target {
  int unit = -1;
  int decl = -1;
  explicit operator bool() const { return unit >= 0; }
};

class Analyzer {
 public:
  Analyzer(Program& prog, const Options& opt, const ProgressStep& resolving) : p_(prog), o_(opt), resolving_(resolving) {}

  Analysis Run() {
    Index();
    ResolveGenerics();
    Resolve();
    ResolveCalls();
    UnitChecks();
    if (o_.globalMode) GlobalChecks();
    // The references are complete: their lists give back what they reserved while growing.
    for (Symbol& s : a_.symbols) s.refs.shrink_to_fit();
    return std::move(a_);
  }

 private:
  Unit& UnitAt(int i) { return p_.units[static_cast<std::size_t>(i)]; }
  const std::string& NameOf(const Event& e) const { return p_.names.Text(e.name); }
  const Decl& DeclAt(Target t) { return UnitAt(t.unit).decls[static_cast<std::size_t>(t.decl)]; }

  void Add(int message, const Loc& loc, int unit, std::string detail, bool global = false) {
    Finding& f = FindingAdd(p_, message, UnitAt(unit).top, loc, std::move(detail));
    f.unit = unit;
    f.global = global;
  }

  // ---- indexing ----------------------------------------------------------
  void Index() {
    const int n = static_cast<int>(p_.units.size());
    a_.symbolOf.resize(p_.units.size());
    a_.unknownUse.assign(p_.units.size(), false);
    a_.procRefs.resize(p_.units.size());
    unitIntents_.resize(p_.units.size());
    for (int i = 0; i < n; ++i) {
      const Unit& u = UnitAt(i);
      for (std::size_t g = 0; g < u.generics.size(); ++g) {
        a_.generics.insert(u.generics[g].name);
        genericsOf_.Add(i, u.generics[g].name, static_cast<int>(a_.genericProcs.size()));
        genericNames_.insert(u.generics[g].name);
        a_.genericProcs.push_back({i, static_cast<int>(g), {}});
      }
      a_.generics.insert(u.interfaces.begin(), u.interfaces.end());
      for (const auto& use : u.uses) {
        for (const auto& rename : use.renames) renamedLocals_.insert(rename.first);
      }
      for (std::size_t b = 0; b < u.interfaceBodies.size(); ++b) {
        interfacesOf_.Add(i, u.interfaceBodies[b].name, static_cast<int>(b));
      }
      for (const std::string& dummy : u.dummies) {
        const Decl* d = u.Find(dummy);
        unitIntents_[static_cast<std::size_t>(i)].push_back(d == nullptr ? Intent::Unknown : d->intent);
      }
      for (std::size_t t = 0; t < u.types.size(); ++t) {
        a_.typeNames.insert(u.types[t].first);
        if (t >= u.typeBodies.size()) continue;
        typesOf_.Add(i, u.types[t].first, static_cast<int>(t));
      }
      if (u.kind == UnitKind::Subroutine || u.kind == UnitKind::Function) {
        IndexProcedure(i, u.name, true);
        for (const auto& entry : u.entries) IndexProcedure(i, entry.first, false);
      } else if (u.kind == UnitKind::Module && u.submodule) {
        submoduleParents_.insert(u.parentModule);
      } else if (u.kind == UnitKind::Module) {
        auto [it, fresh] = a_.modules.emplace(u.name, i);
        if (!fresh && o_.globalMode) Duplicate(i, it->second);
      }
    }
    const std::vector<bool> sees = SeesUnknownModule();
    for (int i = 0; i < n; ++i) {
      for (int u = i; u >= 0; u = Outer(u)) {
        // The dummies of a separate module procedure are declared in its interface, elsewhere.
        if (sees[static_cast<std::size_t>(u)] || UnitAt(u).separateBody) a_.unknownUse[static_cast<std::size_t>(i)] = true;
      }
    }
    a_.viaGeneric.assign(p_.units.size(), false);
    IndexUses();
  }

  // The searches through USE statements: for declarations and for generic interfaces.
  void IndexUses() {
    declsThroughUse_.emplace(
        p_.units, a_.modules,
        [this](int m, const std::string& name) {
          return UnitAt(m).DeclIndexOf(name);
        },
        [this](int m, const auto& add) {
          for (const Decl& d : UnitAt(m).decls) add(d.name);
        });
    genericsThroughUse_.emplace(
        p_.units, a_.modules, [this](int m, const std::string& name) { return GenericIn(m, name).value_or(-1); },
        [this](int m, const auto& add) {
          for (const auto& g : UnitAt(m).generics) add(g.name);
        });
    proceduresThroughUse_.emplace(
        p_.units, a_.modules, [this](int m, const std::string& name) { return Exported(contained_, m, name); },
        [this](int m, const auto& add) {
          if (const PerUnitNames::Table* names = contained_.Of(m))
            for (const auto& entry : *names) add(entry.first);
        });
    interfacesThroughUse_.emplace(
        p_.units, a_.modules, [this](int m, const std::string& name) { return Exported(interfacesOf_, m, name); },
        [this](int m, const auto& add) {
          if (const PerUnitNames::Table* names = interfacesOf_.Of(m))
            for (const auto& entry : *names) add(entry.first);
        });
    typesThroughUse_.emplace(
        p_.units, a_.modules, [this](int m, const std::string& name) { return Exported(typesOf_, m, name); },
        [this](int m, const auto& add) {
          if (const PerUnitNames::Table* names = typesOf_.Of(m))
            for (const auto& entry : *names) add(entry.first);
        });
    bindings_.emplace(
        p_.units,
        [this](int scope, const std::string& name) {
          const UseLookup::Found f = Scoped(scope, name, typesOf_, *typesThroughUse_);
          return f ? TypeBindings::TypeRef{f.module, f.value} : TypeBindings::TypeRef{};
        },
        [this](int scope, const std::string& name) {
          const Reached reached = Reach(scope, name, name, false);
          return reached.ambiguous ? -1 : reached.target;
        });
  }

  // What module `m` holds under `name` in a per-unit table of names and gives the units that
  // use it: -1 when nothing, or when it keeps the name PRIVATE.
  int Exported(const PerUnitNames& perUnit, int m, const std::string& name) {
    return UnitAt(m).Exports(name) ? perUnit.Find(m, name) : -1;
  }

  // The procedure that each specific of each generic interface names: one contained in the
  // unit of the interface block when there is one, else the first of that name.
  void ResolveGenerics() {
    for (GenericProc& g : a_.genericProcs) {
      for (const auto& [listed, loc] : UnitAt(g.unit).generics[static_cast<std::size_t>(g.index)].specifics) {
        auto it = a_.procedures.find(ModuleName(g.unit, listed));
        int target = -1;
        if (it != a_.procedures.end()) {
          target = it->second.front();
          for (int cand : it->second) {
            if (UnitAt(cand).host == g.unit) target = cand;
          }
          listings_.insert(LocKey(loc));
        }
        g.specifics.push_back(target);
      }
    }
  }

  void Duplicate(int unit, int other) {
    const Unit& o = UnitAt(other);
    const SourceLine& line = p_.src.lines[o.loc.line];
    Add(kMsgDuplicate, UnitAt(unit).loc, unit,
        DetailJoin({UnitAt(unit).name, std::to_string(line.line), p_.src.files[line.file].path}), true);
  }

  // For each unit, whether it reaches (through its USE statements, directly or through the
  // modules it uses) a module that no analysed file defines. One pass backwards from the units
  // with such a USE, so that long chains of modules cost linear time.
  std::vector<bool> SeesUnknownModule() const {
    const std::size_t n = p_.units.size();
    std::vector<std::vector<int>> usedBy(n);
    std::vector<int> todo;
    std::vector<bool> sees(n, false);
    for (std::size_t u = 0; u < n; ++u) {
      for (const auto& use : p_.units[u].uses) {
        auto it = a_.modules.find(use.module);
        if (it != a_.modules.end()) {
          usedBy[static_cast<std::size_t>(it->second)].push_back(static_cast<int>(u));
        } else if (!sees[u]) {
          sees[u] = true;
          todo.push_back(static_cast<int>(u));
        }
      }
    }
    while (!todo.empty()) {
      const int m = todo.back();
      todo.pop_back();
      for (int user : usedBy[static_cast<std::size_t>(m)]) {
        if (sees[static_cast<std::size_t>(user)]) continue;
        sees[static_cast<std::size_t>(user)] = true;
        todo.push_back(user);
      }
    }
    return sees;
  }

  static std::uint64_t LocKey(Loc at) { return (std::uint64_t{at.line} << 32) | at.col; }

  // ---- name lookup -------------------------------------------------------
  static Target DeclIn(const Unit& u, int unit, const std::string& name) {
    const int at = u.DeclIndexOf(name);
    return at < 0 ? Target{} : Target{unit, at};
  }

  // The scope around `u`: its host, or for a submodule the module it extends; -1 when none.
  // A module that is itself contained in a unit (a broken source: MODULE after CONTAINS)
  // extends no scope, as following it could lead back into the submodule for ever.
  int Outer(int u) const {
    const Unit& x = p_.units[static_cast<std::size_t>(u)];
    if (x.host >= 0) return x.host;
    if (x.parentModule.empty()) return -1;
    auto it = a_.modules.find(x.parentModule);
    if (it == a_.modules.end() || it->second == u) return -1;
    return p_.units[static_cast<std::size_t>(it->second)].host >= 0 ? -1 : it->second;
  }

  Target Lookup(int unit, const std::string& name) {
    for (int u = unit; u >= 0; u = Outer(u)) {
      const Unit& x = UnitAt(u);
      if (Target t = DeclIn(x, u, name)) return t;
      if (x.uses.empty()) continue;
      if (UseLookup::Found f = declsThroughUse_->Find(u, name)) return {f.module, f.value};
    }
    return {};
  }

  // The generic interface of unit `u` with that name.
  std::optional<int> GenericIn(int u, const std::string& name) const {
    const int generic = genericsOf_.Find(u, name);
    return generic < 0 ? std::nullopt : std::optional<int>(generic);
  }

  // The generic interface that `local` (`name` in its module) stands for in `unit`: one of
  // the unit, of a unit around it, or of a module they use; -1 when none. Remembered per unit
  // and name, as a generic name is usually called many times.
  int GenericFor(int unit, const std::string& local, const std::string& name) {
    if (genericNames_.count(name) == 0) return -1;
    auto [memo, fresh] = genericFor_.try_emplace(std::to_string(unit) + " " + local, -1);
    if (!fresh) return memo->second;
    for (int u = unit; u >= 0; u = Outer(u)) {
      std::optional<int> g = GenericIn(u, local);
      if (!g && !UnitAt(u).uses.empty()) {
        if (UseLookup::Found f = genericsThroughUse_->Find(u, local)) g = f.value;
      }
      if (g) return memo->second = *g;
    }
    return -1;
  }

  // What `name` stands for in the scope of `unit`, by a per-unit table of names: in the unit
  // or a unit around it, or in the modules that their USE statements give the name from
  // (searched by `lookup`), nearest first. A unit whose names `hidden` holds `name` ends the
  // search with nothing: what it declares there hides the rest.
  UseLookup::Found Scoped(int unit, const std::string& name, const PerUnitNames& perUnit, UseLookup& lookup,
                          const PerUnitNames* hidden = nullptr) {
    for (int u = unit; u >= 0; u = Outer(u)) {
      const int here = perUnit.Find(u, name);
      if (here >= 0) return {u, here};
      if (hidden != nullptr && hidden->Find(u, name) >= 0) return {};
      for (const Unit::Use& use : UnitAt(u).uses) {
        auto module = a_.modules.find(use.module);
        const std::string* remote = UseLookup::RemoteName(use, name);
        if (module == a_.modules.end() || remote == nullptr) continue;
        const int there = Exported(perUnit, module->second, *remote);
        if (there >= 0) return {module->second, there};
        if (UseLookup::Found f = lookup.Find(module->second, *remote)) return f;
      }
    }
    return {};
  }

  static std::string FileKey(const std::string& name, std::uint32_t top) { return name + " " + std::to_string(top); }

  struct Reached {
    int target = -1;  // unit index, -1 when no analysed file defines the name
    bool ambiguous = false;
  };

  // The procedure that a reference to `local` (`name` in its module) in `caller` reaches:
  // the caller itself, a procedure of the caller, of a unit around it or of a module they use
  // (up to a unit with an interface body of the name), else the external procedure of that
  // name. Of several external procedures of the name, the one in the caller's own file is
  // reached (any executable with the caller holds it); ambiguous when there is none there, or
  // when only procedures that the caller cannot reach have the name. A name declared EXTERNAL
  // is always an external procedure.
  Reached Reach(int caller, const std::string& local, const std::string& name, bool external) {
    Reached reached;
    // Most references (intrinsic procedures, procedures of libraries) name no procedure of the
    // analysed files, under no rename: nothing to search.
    if (a_.procedures.count(name) == 0 && a_.procedures.count(local) == 0 && renamedLocals_.count(local) == 0) {
      return reached;
    }
    if (!external) {
      for (int u = caller; u >= 0; u = Outer(u)) {
        const Unit& x = UnitAt(u);
        if ((x.kind == UnitKind::Subroutine || x.kind == UnitKind::Function) && x.name == local) {
          reached.target = u;
          return reached;
        }
      }
      if (UseLookup::Found f = Scoped(caller, local, contained_, *proceduresThroughUse_, &interfacesOf_)) {
        reached.target = f.value;
        return reached;
      }
    }
    if (auto it = externals_.find(name); it != externals_.end()) {
      reached.target = it->second.front();
      reached.ambiguous = it->second.size() > 1;
      if (reached.ambiguous) {
        auto own = externalInFile_.find(FileKey(name, UnitAt(caller).top));
        if (own != externalInFile_.end() && own->second >= 0) reached = {own->second, false};
      }
    } else if (auto all = a_.procedures.find(name); all != a_.procedures.end()) {
      reached.target = all->second.front();
      reached.ambiguous = true;
    }
    return reached;
  }

  bool IsProcedureName(const std::string& name) const {
    return a_.procedures.count(name) != 0 || IsIntrinsicProcedure(name);
  }

  // A name with parentheses that no declaration explains and that is no call: a structure
  // constructor, or in the body of a separate module procedure a dummy array declared in the
  // procedure's interface.
  bool NotACall(int unit, const std::string& name) {
    if (a_.typeNames.count(name) != 0 && !IsProcedureName(name) && !IsGeneric(name)) return true;
    for (int u = unit; u >= 0; u = UnitAt(u).host) {
      if (UnitAt(u).separateBody) return !IsProcedureName(name) && !IsGeneric(name);
    }
    return false;
  }

  // The unit (`unit` or a host) that defines a statement function of that name, -1 when none.
  int StatementFunctionOf(int unit, const std::string& name) {
    for (int u = unit; u >= 0; u = UnitAt(u).host) {
      if (UnitAt(u).stmtFunctions.count(name) != 0) return u;
    }
    return -1;
  }

  bool IsGeneric(const std::string& name) const { return a_.generics.count(name) != 0; }

  // Procedure unit `i` is called by `name`, its own or that of an ENTRY statement.
  void IndexProcedure(int i, const std::string& name, bool own) {
    const Unit& u = UnitAt(i);
    if (u.host >= 0) contained_.Add(u.host, name, i);
    // A second external procedure of a name is reported once, against the first: a name
    // defined in many files (one per executable) gives one finding per file, not per pair.
    if (u.host < 0) {
      auto& ext = externals_[name];
      if (own && o_.globalMode && !ext.empty()) Duplicate(i, ext.front());
      ext.push_back(i);
      auto [inFile, fresh] = externalInFile_.try_emplace(FileKey(name, u.top), i);
      if (!fresh) inFile->second = -1;
    }
    a_.procedures[name].push_back(i);
  }

  // ---- resolution --------------------------------------------------------
  Symbol& SymbolFor(Target t) {
    auto& list = a_.symbolOf[static_cast<std::size_t>(t.unit)];
    if (list.size() <= static_cast<std::size_t>(t.decl)) list.resize(static_cast<std::size_t>(t.decl) + 1, -1);
    int& idx = list[static_cast<std::size_t>(t.decl)];
    if (idx < 0) {
      idx = static_cast<int>(a_.symbols.size());
      a_.symbols.push_back({t.unit, t.decl, {}});
    }
    return a_.symbols[static_cast<std::size_t>(idx)];
  }

  void AddRef(Target t, int unit, EventKind kind, Loc loc) {
    Symbol& s = SymbolFor(t);
    s.refs.push_back({unit, kind, loc});
    s.set |= kind == EventKind::Set;
    s.used |= kind == EventKind::Used || kind == EventKind::Arg || kind == EventKind::NameParen;
    s.maybeSet |= kind == EventKind::Arg;
  }

  // A reference in `unit` to the procedure named `local` there: to the one it reaches, to
  // every external procedure of the name where it reaches one of them, else to every
  // procedure of the name.
  void ProcRef(int unit, const std::string& local, EventKind kind, Loc loc, bool external = false) {
    const std::string& name = ModuleName(unit, local);
    ProcRefTo(Reach(unit, local, name, external), unit, name, kind, loc);
  }

  void ProcRefTo(Reached reached, int unit, const std::string& name, EventKind kind, Loc loc) {
    const auto add = [&](int target) { a_.procRefs[static_cast<std::size_t>(target)].push_back({unit, kind, loc}); };
    if (reached.target >= 0 && !reached.ambiguous) return add(reached.target);
    auto ext = externals_.find(name);
    if (reached.target >= 0 && ext != externals_.end()) {
      for (int target : ext->second) add(target);
      return;
    }
    auto it = a_.procedures.find(name);
    if (it != a_.procedures.end()) {
      for (int target : it->second) add(target);
    }
  }

  bool IsArrayLike(const Decl& d) const {
    return !d.external && (d.array || TypeOf(d).rfind("CHARACTER", 0) == 0);
  }
  // A name with parentheses that reads an element, section or substring of `d`: a character
  // scalar without a colon there is a character function (CHARACTER*8 UPCASE; UPCASE(S)).
  bool IsPartOf(const Decl& d, const Event& e) const { return IsArrayLike(d) && (d.array || e.colon); }
  const std::string& TypeOf(const Decl& d) const { return p_.names.Text(d.type); }

  // The name a procedure has in its module when the unit renamed it on USE.
  const std::string& ModuleName(int unit, const std::string& name) {
    for (int u = unit; u >= 0; u = UnitAt(u).host) {
      for (const auto& use : UnitAt(u).uses) {
        for (const auto& [local, there] : use.renames) {
          if (local == name) return there;
        }
      }
    }
    return name;
  }

  // Records the call of event `e`; returns its index in a_.calls.
  int Call(int unit, const Event& e, bool isCall, Target t) {
    const std::string& name = ModuleName(unit, NameOf(e));
    const bool dummy = t && (DeclAt(t).dummy || DeclAt(t).procedure);
    const bool external = t && DeclAt(t).external;
    // A call through a generic name is no reference to a procedure that has the same name.
    const int generic = dummy || external ? -1 : GenericFor(unit, NameOf(e), name);
    CallEdge c{unit, name, e.loc, e.nargs, isCall, -1, false, dummy, external, generic};
    if (!dummy && generic < 0) {
      const Reached reached = Reach(unit, NameOf(e), name, external);
      c.target = reached.target;
      c.ambiguous = reached.ambiguous;
      if (c.target < 0) c.intrinsic = IsIntrinsicCall(c);
    }
    if (!isCall && !dummy && generic < 0 && !c.intrinsic && UntypedFunction(unit, NameOf(e), c.target, t)) {
      if (untypedFunctions_.insert(std::to_string(unit) + " " + NameOf(e)).second) Add(kMsgNoType, e.loc, unit, NameOf(e));
    }
    if (generic < 0) {
      ProcRefTo({c.target, c.ambiguous}, unit, name, isCall ? EventKind::Called : EventKind::NameParen, e.loc);
    }
    a_.calls.push_back(std::move(c));
    return static_cast<int>(a_.calls.size()) - 1;
  }

  // Whether a function reference to `local` in `unit` lacks the type that IMPLICIT NONE asks
  // for: no typed declaration of the name and no interface body where the unit sees it, and it
  // reaches no procedure that gives its own type (the unit or one around it, a procedure
  // contained there or in a module used), only an external one or none. A unit that uses a
  // module no analysed file defines may get the function from it.
  bool UntypedFunction(int unit, const std::string& local, int target, Target t) {
    if (!ImplicitNone(unit) || a_.unknownUse[static_cast<std::size_t>(unit)]) return false;
    if (t && DeclAt(t).type != kNoName) return false;
    if (target >= 0) {
      auto ext = externals_.find(UnitAt(target).name);
      const bool external = ext != externals_.end() &&
                            std::find(ext->second.begin(), ext->second.end(), target) != ext->second.end();
      if (!external) return false;
      for (int u = unit; u >= 0; u = Outer(u)) {
        if (u == target) return false;  // a function referencing itself: its result has the type
      }
    }
    return !Scoped(unit, local, interfacesOf_, *interfacesThroughUse_);
  }

  // ---- actual arguments ----------------------------------------------------
  // What the actual arguments of an event are passed to.
  struct Callee {
    enum Kind : std::uint8_t { None, Array, Constructor, Bound } kind = None;
    int call = -1;  // a procedure reference: its index in a_.calls
    // Bound: the procedures that the binding may reach, each with the dummy that receives the
    // object; empty when they are not known.
    std::vector<Signature> procedures;
    bool reads = false;  // Bound, not known: an element of a component as likely as a function
  };

  // What the procedure does with actual argument `arg` (an Arg event of unit `u`). Positional
  // arguments of a procedure reference count as possibly set whatever the dummy's intent;
  // those of a type-bound call and keyword arguments take the intent of their dummy.
  Intent ActualIntent(const Callee& c, const Unit& u, const Event& arg) {
    if (c.kind == Callee::Array) return Intent::In;
    const std::string* keyword = arg.word >= 0 ? &u.words[static_cast<std::size_t>(arg.word)] : nullptr;
    if (c.kind == Callee::Constructor) return keyword != nullptr ? Intent::In : Intent::Unknown;
    if (c.kind == Callee::Bound) {
      return c.procedures.empty() && c.reads ? Intent::In : AgreedIntent(c.procedures, keyword, arg.position);
    }
    if (c.call < 0 || keyword == nullptr) return Intent::Unknown;
    const CallEdge& call = a_.calls[static_cast<std::size_t>(c.call)];
    if (call.generic >= 0) return AgreedIntent(SpecificSignatures(call.generic), keyword, arg.position);
    if (call.target >= 0 && !call.ambiguous) return DummyIntent(SignatureOf(call.target, -1), keyword, arg.position);
    if (call.intrinsic) return IntrinsicIntent(call, *keyword, arg.position);
    // A dummy procedure, or one whose definition is not known: its interface body, if any.
    const std::string& local = NameOf(u.events[static_cast<std::size_t>(arg.parent)]);
    const UseLookup::Found body = Scoped(call.caller, local, interfacesOf_, *interfacesThroughUse_);
    return body ? DummyIntent(BodySignature(body.module, body.value), keyword, arg.position) : Intent::Unknown;
  }

  // What intrinsic `call` does with an argument. The functions of the standard only read theirs.
  static Intent IntrinsicIntent(const CallEdge& call, const std::string& keyword, int position) {
    if (call.isCall) return IntrinsicDummyIntent(call.callee, keyword, position);
    const IntrinsicInfo* info = IntrinsicLookup(call.callee);
    return info->origin == IntrinsicOrigin::Standard && info->kind == IntrinsicKind::Function ? Intent::In
                                                                                              : Intent::Unknown;
  }

  // The dummies of procedure `unit` (none known for a separate module procedure's body: they
  // are declared in its interface), with `pass` receiving the object of a type-bound call.
  Signature SignatureOf(int unit, int pass) {
    if (UnitAt(unit).separateBody) return {};
    return {&UnitAt(unit).dummies, &unitIntents_[static_cast<std::size_t>(unit)], pass};
  }

  Signature BodySignature(int unit, int body) {
    const Unit::InterfaceBody& b = UnitAt(unit).interfaceBodies[static_cast<std::size_t>(body)];
    return {&b.dummies, &b.intents, -1};
  }

  // The specifics of a generic interface: their definitions, or their interface bodies in
  // the interface block; empty when one of them is not known.
  std::vector<Signature> SpecificSignatures(int generic) {
    const GenericProc& g = a_.genericProcs[static_cast<std::size_t>(generic)];
    const auto& listed = UnitAt(g.unit).generics[static_cast<std::size_t>(g.index)].specifics;
    std::vector<Signature> out;
    for (std::size_t k = 0; k < g.specifics.size(); ++k) {
      const int body = k < listed.size() ? interfacesOf_.Find(g.unit, listed[k].first) : -1;
      if (g.specifics[k] >= 0) {
        out.push_back(SignatureOf(g.specifics[k], -1));
      } else if (body >= 0) {
        out.push_back(BodySignature(g.unit, body));
      } else {
        return {};
      }
    }
    return out;
  }

  // ---- type-bound calls ------------------------------------------------------
  // CALL var%...%binding(...): the procedures that the binding reaches, with their intents.
  Callee BoundCallee(int unit, const Event& e) {
    Callee c;
    c.kind = Callee::Bound;
    c.reads = e.function;
    const Target t = Lookup(unit, NameOf(e));
    if (!t || e.word < 0) return c;
    const std::string& path = UnitAt(unit).words[static_cast<std::size_t>(e.word)];
    for (const TypeBindings::Target& p : bindings_->Reached(t.unit, TypeOf(DeclAt(t)), path)) {
      c.procedures.push_back(SignatureOf(p.unit, p.pass));
    }
    return c;
  }

  // A name declared implicitly where it is first met: a variable of unit `unit`.
  Target DeclareImplicitly(int unit, const std::string& name, Loc loc) {
    UnitAt(unit).DeclFor(name, loc);
    if (UnitAt(unit).kind == UnitKind::Module) declsThroughUse_->Defined(unit, name);
    return {unit, UnitAt(unit).DeclIndexOf(name)};
  }

  // A namelist group named by a statement: a READ sets each of its members, any other I/O
  // statement references them. The members are the variables that the group's own unit sees.
  void GroupRef(int unit, const Event& e, Target group) {
    const bool declared = e.kind == EventKind::Declared;
    AddRef(group, unit, declared ? EventKind::Declared : EventKind::Used, e.loc);
    if (declared) return;
    const EventKind kind = e.kind == EventKind::ReadFormat ? EventKind::Set : EventKind::Used;
    const std::string name = DeclAt(group).name;
    for (const std::string& member : UnitAt(group.unit).namelists[name]) {
      Target t = Lookup(group.unit, member);
      if (!t) t = DeclareImplicitly(group.unit, member, e.loc);
      AddRef(t, unit, kind, e.loc);
    }
  }

  // What an I/O statement's name turns out to be, once its declaration is known: the unit of
  // a WRITE is set when it is a character variable (an internal file); a READ's format that is
  // no namelist group is used.
  EventKind IoKind(const Event& e, const Decl* d) const {
    if (e.kind == EventKind::WriteUnit) {
      if (d != nullptr && TypeOf(*d).rfind("CHARACTER", 0) == 0) return EventKind::Set;
      return e.nargs >= 0 ? EventKind::NameParen : EventKind::Used;
    }
    return e.kind == EventKind::ReadFormat ? EventKind::Used : e.kind;
  }

  void Resolve() {
    for (int ui = 0; ui < static_cast<int>(p_.units.size()); ++ui) {
      std::vector<Callee> callees(UnitAt(ui).events.size());
      for (std::size_t ei = 0; ei < UnitAt(ui).events.size(); ++ei) {
        // No unit gains events here, so the reference stays valid; what the event turns out
        // to be once its declaration is known is `kind`.
        const Event& e = UnitAt(ui).events[ei];
        Callee& callee = callees[ei];
        if (e.kind == EventKind::Bound) {
          callee = BoundCallee(ui, e);
          continue;
        }
        Target t = Lookup(ui, NameOf(e));
        if (t && DeclAt(t).namelist) {
          GroupRef(ui, e, t);
          continue;
        }
        const EventKind kind = IoKind(e, t ? &DeclAt(t) : nullptr);
        // The subscripts of an internal file are used.
        if (kind == EventKind::Set && e.nargs >= 0) callee.kind = Callee::Array;
        const bool withParens = kind == EventKind::NameParen || (kind == EventKind::Arg && e.nargs >= 0);
        // An actual argument that the procedure only reads (or an array's subscript) is used,
        // any other one is possibly set there.
        const bool argRead = kind == EventKind::Arg && e.parent >= 0 && e.parent < static_cast<int>(ei) &&
                             ActualIntent(callees[static_cast<std::size_t>(e.parent)], UnitAt(ui), e) == Intent::In;
        if (kind == EventKind::Called) {
          // A dummy argument that is called is a dummy procedure, not a variable.
          if (t && DeclAt(t).dummy) SymbolFor(t).function = true;
          callee.call = Call(ui, e, true, t);
          continue;
        }
        if (const int definer = withParens ? StatementFunctionOf(ui, NameOf(e)) : -1;
            definer >= 0 && (!t || t.unit == definer || !IsArrayLike(DeclAt(t)))) {
          // A statement function of the unit: a local definition, not a call.
          stmtFunctionsUsed_.insert(std::to_string(definer) + " " + NameOf(e));
          if (t) {
            SymbolFor(t).function = true;
            AddRef(t, ui, EventKind::NameParen, e.loc);
          }
          continue;
        }
        const bool undeclared = !t || (!DeclAt(t).declared && !DeclAt(t).dummy && !DeclAt(t).external);
        if (withParens && undeclared && NotACall(ui, NameOf(e))) {
          callee.kind = Callee::Constructor;
          continue;
        }
        if (withParens) {
          if (t && IsPartOf(DeclAt(t), e)) {
            callee.kind = Callee::Array;
            AddRef(t, ui, kind == EventKind::Arg && !argRead ? EventKind::Arg : EventKind::Used, e.loc);
            if (e.association && kind != EventKind::Set) SymbolFor(t).maybeSet = true;
          } else {
            if (t) SymbolFor(t).function = true;
            callee.call = Call(ui, e, false, t);
          }
          continue;
        }
        if (!t) {
          if (IsProcedureName(NameOf(e)) || IsGeneric(NameOf(e))) {
            ProcRef(ui, NameOf(e), kind, e.loc);
            continue;
          }
          t = DeclareImplicitly(ui, NameOf(e), e.loc);
        }
        const Decl& d = DeclAt(t);
        if (d.external || d.intrinsic) {
          ProcRef(ui, NameOf(e), kind, e.loc, d.external);
          continue;
        }
        const EventKind ref = kind == EventKind::Arg && argRead ? EventKind::Used : kind;
        if (ref != EventKind::Named) AddRef(t, ui, ref, e.loc);
        if (e.association && ref != EventKind::Set) SymbolFor(t).maybeSet = true;
        // A value given to what a pointer points to is a reference to the pointer.
        if (ref == EventKind::Set && (e.part || !e.association) && d.isPointer) SymbolFor(t).used = true;
      }
      // The unit's events have given all they hold (the references, the calls): what stays
      // of the program is kept smaller for the checks and the reports.
      ReleaseEvents(UnitAt(ui));
      if (resolving_) resolving_(static_cast<std::size_t>(ui) + 1, p_.units.size());
    }
    for (int ui = 0; ui < static_cast<int>(p_.units.size()); ++ui) {
      for (int di = 0; di < static_cast<int>(UnitAt(ui).decls.size()); ++di) SymbolFor({ui, di});
    }
  }

  static void ReleaseEvents(Unit& u) {
    std::vector<Event>().swap(u.events);
    std::vector<std::string>().swap(u.words);
  }

  // The specifics of each generic name that is called reach the caller, unless the caller is
  // the specific itself. Once per generic: its first caller, and whether there are others.
  void MarkViaGeneric() {
    std::vector<std::pair<int, bool>> callers(a_.genericProcs.size(), {-1, false});
    for (const CallEdge& c : a_.calls) {
      if (c.generic < 0) continue;
      auto& [first, more] = callers[static_cast<std::size_t>(c.generic)];
      if (first < 0) first = c.caller;
      more |= c.caller != first;
    }
    for (std::size_t g = 0; g < callers.size(); ++g) {
      const auto [first, more] = callers[g];
      if (first < 0) continue;
      for (int specific : a_.genericProcs[g].specifics) {
        if (specific >= 0 && (more || specific != first)) a_.viaGeneric[static_cast<std::size_t>(specific)] = true;
      }
    }
  }

  void ResolveCalls() { MarkViaGeneric(); }

  // A reference that no analysed file defines is the intrinsic of that name when the table
  // knows it in the form used (CALL or function reference), the caller did not declare the
  // name EXTERNAL, and, for the procedures of the intrinsic modules, the caller uses a module.
  bool IsIntrinsicCall(const CallEdge& c) {
    const IntrinsicInfo* info = IntrinsicLookup(c.callee);
    if (info == nullptr || c.external || !IntrinsicFits(*info, c.isCall)) return false;
    if (info->origin != IntrinsicOrigin::CBinding && info->origin != IntrinsicOrigin::Ieee) return true;
    for (int u = c.caller; u >= 0; u = UnitAt(u).host) {
      if (!UnitAt(u).uses.empty()) return true;
    }
    return false;
  }

  // ---- unit checks -------------------------------------------------------
  bool ImplicitNone(int unit) {
    for (int u = unit; u >= 0; u = Outer(u)) {
      if (UnitAt(u).implicitNone) return true;
    }
    return false;
  }

  static Loc FirstRef(const Symbol& s, EventKind kind, Loc fallback) {
    for (const Ref& r : s.refs) {
      if (r.kind == kind || (kind == EventKind::Used && (r.kind == EventKind::Arg || r.kind == EventKind::NameParen))) {
        return r.loc;
      }
    }
    return fallback;
  }

  // Where the name first appears in the unit, whatever it does there.
  static Loc FirstAppearance(const Symbol& s, Loc fallback) {
    auto earlier = [](const Ref& a, const Ref& b) {
      return a.loc.line != b.loc.line ? a.loc.line < b.loc.line : a.loc.col < b.loc.col;
    };
    auto first = std::min_element(s.refs.begin(), s.refs.end(), earlier);
    return first == s.refs.end() ? fallback : first->loc;
  }

  static bool OnlyDeclared(const Symbol& s) {
    return std::all_of(s.refs.begin(), s.refs.end(), [](const Ref& r) { return r.kind == EventKind::Declared; });
  }

  void UnitChecks() {
    for (const Symbol& s : a_.symbols) CheckSymbol(s);
    for (int ui = 0; ui < static_cast<int>(p_.units.size()); ++ui) {
      const Unit& u = UnitAt(ui);
      for (const auto& use : u.uses) {
        if (!use.only) Add(kMsgUseWithoutOnly, use.loc, ui, use.module);
      }
      if (o_.dataUsage) StatementFunctionsUnused(ui);
    }
    for (const CallEdge& c : a_.calls) {
      if (c.intrinsic) Add(kMsgIntrinsicRef, c.loc, c.caller, c.callee);
    }
  }

  // The statement functions of a unit that nothing references, in the order they are defined.
  void StatementFunctionsUnused(int unit) {
    std::vector<std::pair<std::string, Loc>> unused;
    for (const auto& [name, loc] : UnitAt(unit).stmtFunctions) {
      if (stmtFunctionsUsed_.count(std::to_string(unit) + " " + name) == 0) unused.emplace_back(name, loc);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return LocKey(a.second) < LocKey(b.second); });
    for (const auto& [name, loc] : unused) Add(kMsgStmtFunctionUnused, loc, unit, name);
  }

  void CheckSymbol(const Symbol& s) {
    const Unit& u = UnitAt(s.owner);
    const Decl& d = u.decls[static_cast<std::size_t>(s.decl)];
    if (d.external || d.intrinsic || d.procedure || d.namelist || s.function) return;
    if (u.stmtFunctions.count(d.name) != 0) return;  // the type of a statement function
    if (d.stmtDummy && OnlyDeclared(s)) return;  // its type is that of a statement function's dummy
    const bool procedureName = (d.name == u.name && u.kind != UnitKind::Function) ||
                               (s.refs.empty() && !d.declared && !d.dummy);
    if (procedureName) return;
    const bool isResult = u.kind == UnitKind::Function && d.name == u.result;
    const auto entryResult = [&](const auto& e) { return e.second == d.name; };
    if (std::any_of(u.entries.begin(), u.entries.end(), entryResult)) return;  // set by some entries only
    const bool unknown = a_.unknownUse[static_cast<std::size_t>(s.owner)];
    if (u.kind == UnitKind::Module) {
      if (!u.privateDefault && !d.parameter && !u.submodule) Add(kMsgPublicDefault, d.loc, s.owner, d.name);
      // A PRIVATE variable that nothing in its module uses: no other unit can (but the
      // module's submodules, which see its private names).
      if (!u.Exports(d.name) && !d.parameter && !d.common && d.declared && OnlyDeclared(s) && !u.submodule &&
          submoduleParents_.count(u.name) == 0 && o_.dataUsage) {
        Add(kMsgNeverUsed, d.loc, s.owner, d.name);
      }
      return;
    }
    if (isResult) {
      if (!s.set && !s.maybeSet) Add(kMsgResultNotSet, u.loc, s.owner, d.name);
      return;
    }
    // A name that IMPLICIT NONE leaves without a type is #41 alone: whether it is set or used
    // follows from the missing declaration, not from the code that uses it.
    const bool noType = d.type == kNoName && ImplicitNone(s.owner) && !unknown;
    if (d.type == kNoName) {
      if (ImplicitNone(s.owner)) {
        if (noType) Add(kMsgNoType, FirstRef(s, EventKind::Used, FirstRef(s, EventKind::Set, d.loc)), s.owner, d.name);
      } else if (o_.implicitTyping) {
        const char c = d.name.empty() ? 'A' : d.name[0];
        std::string type = (c >= 'I' && c <= 'N') ? "INTEGER" : "REAL";
        if (c >= 'A' && c <= 'Z' && !u.implicitTypes.empty() && !u.implicitTypes[static_cast<std::size_t>(c - 'A')].empty()) {
          type = u.implicitTypes[static_cast<std::size_t>(c - 'A')];
        }
        Add(kMsgImplicit, FirstAppearance(s, d.loc), s.owner, DetailJoin({d.name, type}));
      }
    }
    if (d.common) return;
    if (d.parameter) {
      if (OnlyDeclared(s)) Add(kMsgParamUnused, d.loc, s.owner, d.name);
      return;
    }
    if (!o_.dataUsage || noType) return;
    if (d.dummy) {
      if (OnlyDeclared(s)) Add(kMsgDummyUnused, d.loc, s.owner, d.name);
      return;
    }
    if (OnlyDeclared(s)) {
      if (d.declared) Add(kMsgNeverUsed, d.loc, s.owner, d.name);
      return;
    }
    const bool derived = TypeOf(d).rfind("TYPE(", 0) == 0 || TypeOf(d).rfind("CLASS(", 0) == 0;
    if (s.used && !s.set && !s.maybeSet && !d.initialized && !d.pointer && !derived && !(unknown && !d.declared)) {
      Add(kMsgNeverSet, FirstRef(s, EventKind::Used, d.loc), s.owner, d.name);
    }
    // An associate name stands for its selector, which a value given to it sets.
    const bool associateName = TypeOf(d) == "(associate)";
    if (s.set && !s.used && !s.maybeSet && !associateName && !(unknown && !d.declared)) {
      Add(kMsgSetNotUsed, FirstRef(s, EventKind::Set, d.loc), s.owner, d.name);
    }
  }

  // ---- global checks -----------------------------------------------------
  void GlobalChecks() {
    for (const CallEdge& c : a_.calls) {
      if (c.dummy || c.intrinsic) continue;
      if (c.target >= 0) {
        if (!c.ambiguous) CheckArgCount(c);
      } else if (!IsGeneric(c.callee)) {
        if (c.isCall) {
          Add(kMsgUndefinedCall, c.loc, c.caller, c.callee, true);
        } else if (!a_.unknownUse[static_cast<std::size_t>(c.caller)]) {
          Add(kMsgUndefinedFunction, c.loc, c.caller, c.callee, true);
        }
      }
    }
    for (int ui = 0; ui < static_cast<int>(p_.units.size()); ++ui) {
      const Unit& u = UnitAt(ui);
      if ((u.kind == UnitKind::Subroutine || u.kind == UnitKind::Function) && !u.bindC && !Referenced(ui)) {
        Add(kMsgNeverCalled, u.loc, ui, u.name, true);
      }
      for (const auto& use : u.uses) {
        if (a_.modules.count(use.module) == 0 && !IsIntrinsicModule(use.module)) {
          Add(kMsgUnknownModule, use.loc, ui, use.module, true);
        }
      }
    }
  }

  // Called or named outside itself, or reached through a generic name that is called. Being
  // listed in a generic interface is no reference: the generic name may never be used.
  bool Referenced(int unit) {
    const auto u = static_cast<std::size_t>(unit);
    if (a_.viaGeneric[u]) return true;
    const auto listed = [&](const Ref& r) { return r.kind == EventKind::Named && listings_.count(LocKey(r.loc)) != 0; };
    for (const Ref& r : a_.procRefs[u]) {
      if (r.unit != unit && !listed(r)) return true;
    }
    return false;
  }

  void CheckArgCount(const CallEdge& c) {
    const Unit& t = UnitAt(c.target);
    if (t.separateBody) return;  // its dummies are in its interface
    const auto viaEntry = [&](const auto& e) { return e.first == c.callee; };
    if (c.callee != t.name && std::any_of(t.entries.begin(), t.entries.end(), viaEntry)) return;  // its own dummies
    int required = 0;
    for (const auto& dummy : t.dummies) {
      const Decl* d = t.Find(dummy);
      if (d == nullptr || !d->optional) ++required;
    }
    const int total = static_cast<int>(t.dummies.size());
    if (c.nargs >= required && c.nargs <= total) return;
    const std::string expected = required == total ? std::to_string(total)
                                                   : std::to_string(required) + " to " + std::to_string(total);
    Add(kMsgArgCount, c.loc, c.caller, DetailJoin({c.callee, std::to_string(c.nargs), expected}), true);
  }

  Program& p_;
  const Options& o_;
  const ProgressStep& resolving_;  // told of each unit resolved
  Analysis a_;
  std::optional<UseLookup> declsThroughUse_;     // declarations that units see through USE
  std::optional<UseLookup> genericsThroughUse_;  // generic interfaces that units see through USE
  std::optional<UseLookup> proceduresThroughUse_;  // module procedures that units see through USE
  std::optional<UseLookup> typesThroughUse_;       // derived types that units see through USE
  std::optional<TypeBindings> bindings_;           // what calls through variables of derived type reach
  PerUnitNames contained_;     // per unit: name -> procedure it contains
  PerUnitNames typesOf_;       // per unit: name -> its type (Unit::typeBodies)
  PerUnitNames interfacesOf_;  // per unit: name -> its interface body
  std::optional<UseLookup> interfacesThroughUse_;  // interface bodies that units see through USE
  std::vector<std::vector<Intent>> unitIntents_;  // per procedure unit: its dummies' intents, in order
  std::unordered_map<std::string, std::vector<int>> externals_;  // name -> external procedures of that name
  std::unordered_set<std::string> renamedLocals_;  // local names that USE statements give by a rename
  std::unordered_map<std::string, int> externalInFile_;  // "NAME file" -> its external procedure there, -1 when several
  std::unordered_set<std::string> genericNames_;  // names of the generic interfaces
  PerUnitNames genericsOf_;  // per unit: name -> its generic interface
  std::unordered_map<std::string, int> genericFor_;  // "unit NAME" -> what GenericFor found
  std::unordered_set<std::uint64_t> listings_;  // where generic interfaces list their specifics
  std::unordered_set<std::string> submoduleParents_;  // modules that submodules extend
  std::unordered_set<std::string> stmtFunctionsUsed_;  // "unit NAME": statement functions referenced
  std::unordered_set<std::string> untypedFunctions_;  // "unit NAME": functions given #41 there
};

}  // namespace

Analysis Analyze(Program& prog, const Options& opt, const ProgressStep& resolving) {
  return Analyzer(prog, opt, resolving).Run();
}

}  // namespace brask
