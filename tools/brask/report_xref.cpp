#include <algorithm>
#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "report_writer.h"
#include "reports.h"
#include "text_util.h"

namespace brask {

namespace {

// The order here is the order of sections in the report, because entries sort by this value.
// kSections is the count that sizes the title table, so a new section goes before it and needs a
// title at the same position.
enum Section { kProgram, kModules, kSubroutines, kFunctions, kTypes, kParameters, kCommons, kVariables, kSections };

constexpr std::array<const char*, kSections> kSectionTitles{
    {"*** Program:", "*** Modules:", "*** Subroutines:", "*** Functions:", "*** Types:", "*** Parameters:",
     "*** Common blocks:", "*** Vars/Arrays:"}};

// One reference as the report lists it: its place and how the name is referenced. The text
// ("12-SET") is made as the line is written, so the entries stay small.
struct Mention {
  Loc loc;
  EventKind kind;
};

struct Group {
  int unit;
  std::vector<Mention> tokens;
};

const std::string kNoText;
const std::string kImplicitType = "(implicit)";
const std::string kGenericType = "generic";

// One name of the report, small as there is one for every variable. Its texts are the model's
// names, or the table's own where they differ (lower case, a COMMON block's "/NAME/"). Its
// references are the analysis's list of them (a variable's, a procedure's without those of the
// procedure itself), or the table's list for the other names; they are grouped by unit as the
// entry is written.
struct Entry {
  Section section;
  const std::string* name = &kNoText;
  const std::string* type = &kNoText;
  const std::string* scope = &kNoText;
  Loc def;
  const std::vector<Ref>* refs = nullptr;
  int self = -1;  // the unit whose references are left out, -1 for none
};

// The entries in report order (`order` indexes `entries`), with the texts and the lists of
// references that they point to.
struct XrefTable {
  std::deque<Entry> entries;
  std::deque<std::string> texts;
  std::deque<std::vector<Ref>> refs;
  std::vector<std::uint32_t> order;
};

// The references of an entry grouped by unit: the units in the order of their first reference,
// each with its references in order. A name that thousands of units reference (an intrinsic, a
// module variable) has thousands of groups: past a few, the group is found through an index.
std::vector<Group> Groups(const Entry& e) {
  constexpr std::size_t kScanned = 8;
  std::vector<Group> groups;
  if (e.refs == nullptr) return groups;
  const std::vector<Ref>& refs = *e.refs;
  std::unordered_map<int, std::size_t> groupOf;
  for (const Ref& r : refs) {
    if (r.unit == e.self) continue;
    std::size_t at = groups.size();
    if (!groups.empty() && groups.back().unit == r.unit) {
      at = groups.size() - 1;
    } else if (groups.size() <= kScanned) {
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].unit == r.unit) at = g;
    } else {
      if (groupOf.empty())
        for (std::size_t g = 0; g < groups.size(); ++g) groupOf.emplace(groups[g].unit, g);
      at = groupOf.try_emplace(r.unit, groups.size()).first->second;
    }
    if (at == groups.size()) {
      if (!groupOf.empty()) groupOf.emplace(r.unit, at);
      groups.push_back({r.unit, {}});
    }
    groups[at].tokens.push_back({r.loc, r.kind});
  }
  return groups;
}

const char* KindWord(EventKind k);

// The text of a reference: the kind word, with -Xlinenumbers after the line number (and the
// include file's name when the line is in one).
std::string Token(const Program& prog, const Options& opt, const Mention& m) {
  if (!opt.xrefLineNumbers) return KindWord(m.kind);
  const SourceLine& line = prog.src.lines[m.loc.line];
  std::string t = std::to_string(line.line) + "-" + KindWord(m.kind);
  if (line.file != line.top) t = "(" + prog.src.files[line.file].shown + ")" + t;
  return t;
}

const char* KindWord(EventKind k) {
  switch (k) {
    case EventKind::Set: return "SET";
    case EventKind::Used: return "USED";
    case EventKind::Arg: return "ARG";
    case EventKind::NameParen: return "REF";
    case EventKind::Called: return "CALLED";
    case EventKind::Named: return "NAMED";
    case EventKind::Declared: return "DECL";
    case EventKind::ImpliedDo: return "SET";
    case EventKind::Bound: return "CALLED";
    case EventKind::WriteUnit: return "SET";
    case EventKind::ReadFormat: return "USED";
  }
  return "USED";
}

class XrefBuilder {
 public:
  XrefBuilder(const Program& prog, const Analysis& an, const Options& opt) : p_(prog), a_(an), o_(opt) {}

  XrefTable Build() {
    for (std::size_t i = 0; i < p_.units.size(); ++i) {
      for (const auto& use : p_.units[i].uses) usersOf_[use.module].push_back({static_cast<int>(i), use.loc});
    }
    Units();
    Generics();
    Variables();
    auto& entries = t_.entries;
    t_.order.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) t_.order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(t_.order.begin(), t_.order.end(), [&entries](std::uint32_t a, std::uint32_t b) {
      const Entry& x = entries[a];
      const Entry& y = entries[b];
      return std::tie(x.section, *x.name, *x.scope) < std::tie(y.section, *y.name, *y.scope);
    });
    return std::move(t_);
  }

 private:
  // A name as the report shows it: the model's own text, or its lower-case copy.
  const std::string* Name(const std::string& n) {
    if (!o_.xrefLower) return &n;
    return &t_.texts.emplace_back(TextLowerCopy(n));
  }

  // A list of references of the table's own for the entry.
  std::vector<Ref>& OwnRefs(Entry& e) {
    std::vector<Ref>& refs = t_.refs.emplace_back();
    e.refs = &refs;
    return refs;
  }

  Entry& New(Section s, const std::string& name, Loc def, int scopeUnit) {
    Entry& e = t_.entries.emplace_back();
    e.section = s;
    e.name = Name(name);
    if (scopeUnit >= 0) e.scope = Name(p_.units[static_cast<std::size_t>(scopeUnit)].name);
    e.def = def;
    return e;
  }

  void Units() {
    for (std::size_t i = 0; i < p_.units.size(); ++i) {
      const Unit& u = p_.units[i];
      const int ui = static_cast<int>(i);
      switch (u.kind) {
        case UnitKind::Program: New(kProgram, u.name, u.loc, -1); break;
        case UnitKind::Module: ModuleEntry(ui); break;
        case UnitKind::Subroutine:
        case UnitKind::Function: {
          Entry& e = New(u.kind == UnitKind::Function ? kFunctions : kSubroutines, u.name, u.loc, u.host);
          e.refs = &a_.procRefs[i];
          e.self = ui;
          break;
        }
        case UnitKind::BlockData: New(kProgram, u.name, u.loc, -1); break;
      }
      for (const auto& [type, loc] : u.types) New(kTypes, type, loc, ui);
      for (const auto& [block, loc] : u.commons) CommonEntry(block, loc, ui);
    }
  }

  // A generic interface, of type "generic", defined at its INTERFACE statement and referenced
  // by the calls through its name; among the subroutines or the functions, as its specific
  // procedures are (as the calls are when no analysed file defines them).
  void Generics() {
    std::vector<std::vector<const CallEdge*>> callsOf(a_.genericProcs.size());
    for (const CallEdge& c : a_.calls) {
      if (c.generic >= 0) callsOf[static_cast<std::size_t>(c.generic)].push_back(&c);
    }
    for (std::size_t g = 0; g < a_.genericProcs.size(); ++g) {
      const GenericProc& gp = a_.genericProcs[g];
      const Unit::Generic& def = p_.units[static_cast<std::size_t>(gp.unit)].generics[static_cast<std::size_t>(gp.index)];
      Entry& e = New(GenericSection(gp, callsOf[g]), def.name, def.loc, gp.unit);
      e.type = &kGenericType;
      std::vector<Ref>& refs = OwnRefs(e);
      for (const CallEdge* c : callsOf[g]) refs.push_back({c->caller, c->isCall ? EventKind::Called : EventKind::NameParen, c->loc});
    }
  }

  Section GenericSection(const GenericProc& gp, const std::vector<const CallEdge*>& calls) const {
    // The first specific procedure that resolves to a unit decides; a negative index stands for
    // one that does not.
    for (int unit : gp.specifics) {
      if (unit >= 0) return p_.units[static_cast<std::size_t>(unit)].kind == UnitKind::Function ? kFunctions : kSubroutines;
    }
    // With no resolved specific, one CALL statement is enough to choose the subroutines, and so is
    // having no calls at all.
    const bool called = calls.empty() || std::any_of(calls.begin(), calls.end(), [](const CallEdge* c) { return c->isCall; });
    return called ? kSubroutines : kFunctions;
  }

  void ModuleEntry(int module) {
    const Unit& m = p_.units[static_cast<std::size_t>(module)];
    Entry& e = New(kModules, m.name, m.loc, -1);
    const auto users = usersOf_.find(m.name);
    if (users == usersOf_.end()) return;
    std::vector<Ref>& refs = OwnRefs(e);
    for (const auto& [unit, loc] : users->second) refs.push_back({unit, EventKind::Used, loc});
  }

  void CommonEntry(const std::string& block, Loc loc, int unit) {
    std::string name = "/";  // appended: GCC 12 at -O3 sees a false overlap in "/" + string
    name += *Name(block);
    name += '/';
    auto [it, fresh] = commonAt_.emplace(name, nullptr);
    if (fresh) {
      Entry& e = t_.entries.emplace_back();
      e.section = kCommons;
      e.name = &t_.texts.emplace_back(name);
      e.def = loc;
      it->second = &OwnRefs(e);
    }
    it->second->push_back({unit, EventKind::Declared, loc});
  }

  bool Filtered(const Decl& d, bool onlyDeclared) const {
    const auto& f = o_.xrefFilters;
    auto has = [&](const char* w) { return std::find(f.begin(), f.end(), w) != f.end(); };
    // The filters can hide only symbols that nothing uses beyond their declaration. A parameter is
    // tested before a COMMON variable, so each symbol answers to a single switch.
    if (!onlyDeclared) return false;
    if (d.parameter) return has("no.unreferenced.parameters");
    if (d.common) return has("no.unused.common.variables");
    return has("no.unreferenced.variables");
  }

  void Variables() {
    for (const Symbol& s : a_.symbols) {
      const Unit& u = p_.units[static_cast<std::size_t>(s.owner)];
      const Decl& d = u.decls[static_cast<std::size_t>(s.decl)];
      if (s.function || d.external || d.intrinsic || (s.refs.empty() && !d.declared && !d.dummy)) continue;
      const bool onlyDeclared = std::all_of(s.refs.begin(), s.refs.end(),
                                            [](const Ref& r) { return r.kind == EventKind::Declared; });
      if (Filtered(d, onlyDeclared)) continue;
      Entry& e = New(d.parameter ? kParameters : kVariables, d.name, d.loc, s.owner);
      e.type = d.type == kNoName ? &kImplicitType : &p_.names.Text(d.type);
      e.refs = &s.refs;
    }
  }

  const Program& p_;
  const Analysis& a_;
  const Options& o_;
  XrefTable t_;
  // Indexes made once, so that many modules or COMMON blocks cost linear time: the units that
  // use each module (with the USE line), and the references of each COMMON block.
  std::unordered_map<std::string, std::vector<std::pair<int, Loc>>> usersOf_;
  std::unordered_map<std::string, std::vector<Ref>*> commonAt_;  // a COMMON block's "/NAME/" -> its references
};

// Starts a new section when the entry belongs to another one than the last.
bool SectionStart(ReportWriter& w, const Entry& e, int& section) {
  // Callers start section at -1, which matches no entry, so the first entry gets a title too.
  // Sections without entries print nothing.
  if (e.section == section) return false;
  section = e.section;
  w.Blank();
  w.Line(kSectionTitles[static_cast<std::size_t>(section)]);
  w.Blank();
  return true;
}

// Names the file that physically holds the line, which for an included declaration is the include
// file.
std::string DefinedAt(const Program& prog, Loc def) {
  const SourceLine& line = prog.src.lines[def.line];
  return "defined at line " + std::to_string(line.line) + " of " + prog.src.files[line.file].path;
}

void FreeForm(ReportWriter& w, const Program& prog, const XrefTable& table, const Options& opt,
              const ProgressStep& progress) {
  const bool lower = opt.xrefLower;
  int section = -1;
  for (std::size_t k = 0; k < table.order.size(); ++k) {
    if (progress) progress(k + 1, table.order.size());
    const Entry& e = table.entries[table.order[k]];
    SectionStart(w, e, section);
    w.BreakHint();
    w.Line(*e.name + " : " + DefinedAt(prog, e.def));
    for (const Group& g : Groups(e)) {
      const Unit& u = prog.units[static_cast<std::size_t>(g.unit)];
      const std::string head = "    in (" + prog.src.files[u.top].path + ":" + (lower ? TextLowerCopy(u.name) : u.name) + ") is ";
      std::string line = head;
      for (std::size_t i = 0; i < g.tokens.size(); ++i) {
        const std::string token = Token(prog, opt, g.tokens[i]);
        if (i > 0 && line.size() + 1 + token.size() > w.Width() && line.size() > head.size()) {
          w.Line(line);
          line = std::string(head.size(), ' ');
        } else if (i > 0) {
          line += ' ';
        }
        line += token;
      }
      w.Line(line);
    }
  }
}

std::string Cell(std::string_view text, std::size_t width) {
  std::string s(text);
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

void Tabular(ReportWriter& w, const Program& prog, const XrefTable& table, const Options& opt,
             const ProgressStep& progress) {
  const bool lower = opt.xrefLower;
  constexpr std::size_t kRefColumn = 84;
  constexpr std::size_t kTabularWidth = 132;
  int section = -1;
  for (std::size_t k = 0; k < table.order.size(); ++k) {
    if (progress) progress(k + 1, table.order.size());
    const Entry& e = table.entries[table.order[k]];
    if (SectionStart(w, e, section)) {
      w.Line(Cell("Name", 24) + Cell("Type", 16) + Cell("Scope", 18) + Cell("Defined", 26) + "References");
    }
    const SourceLine& def = prog.src.lines[e.def.line];
    std::string line = Cell(*e.name, 24) + Cell(*e.type, 16) + Cell(*e.scope, 18) +
                       Cell(BaseName(prog.src.files[def.file].path) + ":" + std::to_string(def.line), 26);
    for (const Group& g : Groups(e)) {
      const std::string& unit = prog.units[static_cast<std::size_t>(g.unit)].name;
      auto add = [&](const std::string& t) {
        if (line.size() + t.size() + 1 > kTabularWidth && line.size() > kRefColumn) {
          w.Line(line);
          line = std::string(kRefColumn, ' ');
        }
        if (line.size() < kRefColumn) line.resize(kRefColumn, ' ');
        else if (line.back() != ' ') line += ' ';
        line += t;
      };
      add((lower ? TextLowerCopy(unit) : unit) + ":");
      for (const Mention& m : g.tokens) add(Token(prog, opt, m));
    }
    w.Line(line);
  }
}

}  // namespace

namespace {

// The report into `w`, which may hand it on as it grows.
void XrefWrite(ReportWriter& w, const Program& prog, const Analysis& an, const Options& opt,
               const ProgressStep& progress = {}) {
  w.Line("******** SYMBOL TABLE ********");
  const XrefTable table = XrefBuilder(prog, an, opt).Build();
  if (opt.xrefTabular) {
    Tabular(w, prog, table, opt, progress);
  } else {
    FreeForm(w, prog, table, opt, progress);
  }
}

Options XrefOptions(const Options& opt) {
  Options wide = opt;
  if (opt.xrefTabular) wide.width = 132;
  return wide;
}

}  // namespace

std::string ReportXref(const Program& prog, const Analysis& an, const Options& opt, const std::string& date) {
  ReportWriter w("Cross Reference", XrefOptions(opt), date);
  XrefWrite(w, prog, an, opt);
  return w.Text();
}

bool ReportXrefSend(const Program& prog, const Analysis& an, const Options& opt, const std::string& date,
                    const std::function<bool(std::string_view)>& put, const ProgressStep& progress) {
  ReportWriter w("Cross Reference", XrefOptions(opt), date);
  w.SendTo(put);
  XrefWrite(w, prog, an, opt, progress);
  return w.Finish();
}

}  // namespace brask
