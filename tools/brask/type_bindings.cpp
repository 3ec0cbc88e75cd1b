#include "type_bindings.h"

#include <algorithm>

namespace brask {

const Unit::TypeBody& TypeBindings::Body(TypeRef t) const {
  return units_[static_cast<std::size_t>(t.unit)].typeBodies[static_cast<std::size_t>(t.index)];
}

TypeBindings::TypeRef TypeBindings::Named(int scope, const std::string& name) const {
  return name.empty() ? TypeRef{} : findType_(scope, name);
}

// The derived type of a declaration's type text, TYPE(name) or CLASS(name), in `scope`.
TypeBindings::TypeRef TypeBindings::TypeOf(int scope, const std::string& type) const {
  const std::size_t open = type.rfind("TYPE(", 0) == 0 ? 5 : type.rfind("CLASS(", 0) == 0 ? 6 : 0;
  if (open == 0) return {};
  const std::size_t end = type.find_first_of("(),", open);
  return Named(scope, type.substr(open, end == std::string::npos ? std::string::npos : end - open));
}

// The type of component `name` of type `t` or of a type it extends.
TypeBindings::TypeRef TypeBindings::ComponentType(TypeRef t, const std::string& name) const {
  for (int depth = 0; t && depth < kParentsMax; ++depth) {
    for (const auto& [component, type] : Body(t).components) {
      if (component == name) return Named(t.unit, type);
    }
    t = Named(t.unit, Body(t).parent);
  }
  return {};
}

// Binding `name` of type `t` or of the nearest type it extends, with the type that has it.
std::pair<TypeBindings::TypeRef, const Unit::Binding*> TypeBindings::FindBinding(TypeRef t,
                                                                                const std::string& name) const {
  for (int depth = 0; t && depth < kParentsMax; ++depth) {
    for (const Unit::Binding& b : Body(t).bindings) {
      if (b.name == name) return {t, &b};
    }
    t = Named(t.unit, Body(t).parent);
  }
  return {{}, nullptr};
}

// Adds the procedure that specific binding `b` of type `t` reaches, as the scope of the type
// sees its name; false when not known.
bool TypeBindings::AddTarget(TypeRef t, const Unit::Binding& b, std::vector<Target>& out) const {
  if (b.generic || b.targets.empty()) return false;
  const int procedure = findProcedure_(t.unit, b.targets.front());
  if (procedure < 0) return false;
  const auto& dummies = units_[static_cast<std::size_t>(procedure)].dummies;
  int pass = -1;
  if (!b.nopass) {
    pass = b.pass.empty() ? 0 : static_cast<int>(std::find(dummies.begin(), dummies.end(), b.pass) - dummies.begin());
    if (pass >= static_cast<int>(dummies.size())) return false;
  }
  out.push_back({procedure, pass});
  return true;
}

std::vector<TypeBindings::Target> TypeBindings::Reached(int scope, const std::string& type,
                                                        const std::string& path) const {
  TypeRef t = TypeOf(scope, type);
  std::size_t from = 0;
  for (std::size_t sep = path.find('%'); t && sep != std::string::npos; sep = path.find('%', from)) {
    t = ComponentType(t, path.substr(from, sep - from));
    from = sep + 1;
  }
  if (!t) return {};
  const auto [owner, binding] = FindBinding(t, path.substr(from));
  if (binding == nullptr) return {};
  std::vector<Target> out;
  bool known = true;
  if (!binding->generic) {
    known = AddTarget(owner, *binding, out);
  } else {
    // The specifics are bindings of the type, overridden where the variable's type does.
    for (const std::string& specific : binding->targets) {
      const auto [at, b] = FindBinding(t, specific);
      known = known && b != nullptr && AddTarget(at, *b, out);
    }
  }
  if (!known) out.clear();
  return out;
}

}  // namespace brask
