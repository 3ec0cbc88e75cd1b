/*
 * Wraps C++ values in reference-counted Tcl objects and runs them as the words of one command in
 * the kit's interpreter. KitTry does the evaluation and reports failure, and KitCall builds on it
 * by turning failure into a panic. Widget and variable names draw on one counter in the kit state.
 */
#include "tcl_call.h"

#include <tcl.h>

#include "util/diag.h"

KitWord::KitWord(const char* text) : KitWord(std::string_view(text)) {}

// Tcl copies the bytes, so the view need not be null-terminated or outlive the word.
KitWord::KitWord(std::string_view text)
    : obj_(Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))) {
  // A new Tcl object starts with a count of zero; this makes the word an owner until its
  // destructor.
  Tcl_IncrRefCount(obj_);
}

KitWord::KitWord(const std::string& text) : KitWord(std::string_view(text)) {}

KitWord::KitWord(int number) : obj_(Tcl_NewIntObj(number)) { Tcl_IncrRefCount(obj_); }

KitWord::KitWord(const std::vector<std::string>& list) : obj_(Tcl_NewListObj(0, nullptr)) {
  Tcl_IncrRefCount(obj_);
  for (const auto& item : list)
    Tcl_ListObjAppendElement(nullptr, obj_,
                             Tcl_NewStringObj(item.data(), static_cast<int>(item.size())));
}

KitWord::KitWord(const KitWord& other) : obj_(other.obj_) { Tcl_IncrRefCount(obj_); }

KitWord& KitWord::operator=(const KitWord& other) {
  // Taking the new reference first keeps self-assignment sound: a count of 1 goes to 2 and back,
  // where the reverse order would free the object.
  Tcl_IncrRefCount(other.obj_);
  Tcl_DecrRefCount(obj_);
  obj_ = other.obj_;
  return *this;
}

KitWord::~KitWord() { Tcl_DecrRefCount(obj_); }

void KitWordsAppend(KitWords& words, const KitOptions& options) {
  for (const auto& option : options) {
    words.emplace_back(option.name);
    words.emplace_back(option.value);
  }
}

bool KitTry(KitState& kit, const KitWords& words, std::string* result) {
  std::vector<Tcl_Obj*> objv;
  objv.reserve(words.size());
  for (const auto& word : words) objv.push_back(word.obj());
  // The array only borrows the objects; the words keep them alive during the call. The flag
  // evaluates at global level, even from inside a Tcl procedure.
  int code = Tcl_EvalObjv(kit.interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
  // Copied before the reset, which clears the interpreter's string. It holds the value on success
  // and the message on failure.
  if (result) *result = Tcl_GetStringResult(kit.interp);
  Tcl_ResetResult(kit.interp);
  return code == TCL_OK;
}

std::string KitCall(KitState& kit, const KitWords& words) {
  std::string result;
  if (!KitTry(kit, words, &result)) {
    std::string first = words.empty() ? std::string() : Tcl_GetString(words.front().obj());
    UtilPanic(first + ": " + result);
  }
  return result;
}

std::vector<std::string> KitListSplit(KitState& kit, const std::string& list) {
  KitWord word(list);
  int count = 0;
  Tcl_Obj** elements = nullptr;
  if (Tcl_ListObjGetElements(kit.interp, word.obj(), &count, &elements) != TCL_OK) {
    std::string message = Tcl_GetStringResult(kit.interp);
    Tcl_ResetResult(kit.interp);
    UtilPanic("KitListSplit: " + message);
  }
  // The elements belong to the list object, so they are copied out while the word still holds it.
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.emplace_back(Tcl_GetString(elements[i]));
  return out;
}

std::string KitWidgetName(KitState& kit, const std::string& parent, std::string_view stem) {
  std::string name = parent == "." ? std::string(".") : parent + ".";
  name += stem;
  // With parent ".f3", stem "viewport" and the counter at 7, the name is ".f3.viewport8".
  name += std::to_string(++kit.nextId);
  return name;
}

std::string KitVariableCreate(KitState& kit, const std::string& initial) {
  std::string name = "::kelvane::var" + std::to_string(++kit.nextId);
  // The namespace must already exist, or Tcl refuses the variable and this panics.
  KitVariableSet(kit, name, initial);
  return name;
}

std::string KitVariableGet(KitState& kit, const std::string& name) {
  // An unset variable reads as an empty string.
  const char* value = Tcl_GetVar(kit.interp, name.c_str(), TCL_GLOBAL_ONLY);
  return value ? value : "";
}

void KitVariableSet(KitState& kit, const std::string& name, const std::string& value) {
  KitWord word(value);
  if (!Tcl_SetVar2Ex(kit.interp, name.c_str(), nullptr, word.obj(), TCL_GLOBAL_ONLY))
    UtilPanic("KitVariableSet: " + name);
}

void KitUpdate(KitState& kit) {
  if (!kit.redrawHeld) KitCall(kit, {"update"});
}

void KitUpdateIdle(KitState& kit) {
  if (!kit.redrawHeld) KitCall(kit, {"update", "idletasks"});
}

void KitEventsPendingProcess(KitState& kit) {
  if (kit.interp == nullptr) return;
  // Ends once no event is ready. Unlike KitUpdate, it does not look at redrawHeld.
  while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT) != 0) {
  }
}
