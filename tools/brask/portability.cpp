/*
 * Adds findings for names, statements and type sizes that a chosen target does not accept.
 * PortabilityChecks picks the checks from the targets and the language level; each check walks the
 * parsed units in Program and appends its findings there.
 */
#include "portability.h"

#include <algorithm>

#include "message_numbers.h"
#include "messages.h"

namespace brask {

namespace {


// The analysed source is taken from the line itself, so `loc.line` must be a valid index into
// prog.src.lines.
void Add(Program& prog, int message, Loc loc, int unit, const std::string& a, const std::string& b) {
  FindingAdd(prog, message, prog.src.lines[loc.line].top, loc, DetailJoin({a, b})).unit = unit;
}

bool Has(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Fortran 77 does not know long names, free form or the new statements.
void Fortran77(Program& prog, const std::string& target) {
  for (std::size_t i = 0; i < prog.tops.size(); ++i) {
    const std::uint32_t top = prog.tops[i];
    // `stats` runs parallel to `tops` and is indexed by `i`, while `files` is indexed by the file
    // number `top`.
    if (prog.src.files[top].fixedForm || !prog.stats[i].read) continue;
    const auto first = std::find_if(prog.src.lines.begin(), prog.src.lines.end(),
                                    [&](const SourceLine& l) { return l.top == top; });
    if (first == prog.src.lines.end()) continue;
    FindingAdd(prog, kMsgFreeForm, top, {static_cast<std::uint32_t>(first - prog.src.lines.begin()), 0}, target);
  }
  for (std::size_t ui = 0; ui < prog.units.size(); ++ui) {
    const Unit& u = prog.units[ui];
    const int unit = static_cast<int>(ui);
    // Six characters still pass; a name of seven is reported.
    if (u.name.size() > 6) Add(prog, kMsgLongName, u.loc, unit, u.name, target);
    if (u.kind == UnitKind::Module) Add(prog, kMsgF90Statement, u.loc, unit, "MODULE", "");
    for (const auto& use : u.uses) Add(prog, kMsgF90Statement, use.loc, unit, "USE", "");
    for (const Decl& d : u.decls) {
      if (d.declared && d.name.size() > 6) Add(prog, kMsgLongName, d.loc, unit, d.name, target);
    }
  }
}

void SizeSpecifications(Program& prog, const std::string& target) {
  for (std::size_t ui = 0; ui < prog.units.size(); ++ui) {
    for (const Decl& d : prog.units[ui].decls) {
      const std::string& type = prog.names.Text(d.type);
      // An asterisk anywhere in the type's text counts, as in REAL*8.
      if (d.declared && type.find('*') != std::string::npos) {
        Add(prog, kMsgSizeSpec, d.loc, static_cast<int>(ui), type, target);
      }
    }
  }
}

}  // namespace

void PortabilityChecks(Program& prog, const Options& opt) {
  // One call covers both conditions, so giving ANSI77 together with level 7 does not report
  // everything twice; the level then names the target.
  if (Has(opt.targets, "ANSI77") || opt.language == '7') Fortran77(prog, opt.language == '7' ? "Fortran 77" : "ANSI77");
  if (Has(opt.targets, "ANSI77") || Has(opt.targets, "ANSI90")) {
    SizeSpecifications(prog, Has(opt.targets, "ANSI90") ? "ANSI90" : "ANSI77");
  }
}

}  // namespace brask
