// Calls through variables of derived type, CALL var%comp%binding(...): the procedures that a
// binding reaches through the declared type of the variable, of its components and of the
// types they extend (the parent type given by EXTENDS).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model.h"

namespace brask {

class TypeBindings {
 public:
  struct TypeRef {
    int unit = -1;
    int index = -1;  // into the unit's typeBodies
    explicit operator bool() const { return unit >= 0; }
  };
  // The derived type that `name` stands for in the scope of unit `scope`.
  using FindType = std::function<TypeRef(int scope, const std::string& name)>;
  // The procedure that `name` stands for in the scope of unit `scope`: -1 when not one known.
  using FindProcedure = std::function<int(int scope, const std::string& name)>;

  // A procedure that a binding reaches, with the dummy that receives the object (-1 for NOPASS).
  struct Target {
    int unit;
    int pass;
  };

  TypeBindings(const UnitList& units, FindType findType, FindProcedure findProcedure)
      : units_(units), findType_(std::move(findType)), findProcedure_(std::move(findProcedure)) {}

  // The procedures that `path` ("COMP%BINDING") reaches from a variable of declared type
  // `type` (TYPE(name) or CLASS(name)) declared in unit `scope`: one for a specific binding,
  // each specific of a generic binding; none when any step is not known (no derived type, a
  // procedure pointer component, a deferred binding).
  std::vector<Target> Reached(int scope, const std::string& type, const std::string& path) const;

 private:
  const Unit::TypeBody& Body(TypeRef t) const;
  TypeRef TypeOf(int scope, const std::string& type) const;
  TypeRef Named(int scope, const std::string& name) const;
  TypeRef ComponentType(TypeRef t, const std::string& name) const;
  std::pair<TypeRef, const Unit::Binding*> FindBinding(TypeRef t, const std::string& name) const;
  bool AddTarget(TypeRef t, const Unit::Binding& b, std::vector<Target>& out) const;

  static constexpr int kParentsMax = 64;  // a chain of EXTENDS longer than this is a cycle

  const UnitList& units_;
  FindType findType_;
  FindProcedure findProcedure_;
};

}  // namespace brask
