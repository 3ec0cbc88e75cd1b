/*
 * Connects Tcl commands to C++ functions: registering stores the function under a generated name
 * and creates a command that carries this name. When Tk runs the command, the dispatcher finds the
 * function by name, calls it with the words as strings and turns any exception into a failure
 * report.
 */
#include "kit_command.h"

#include <tcl.h>

#include <cstdio>

#include "util/diag.h"

namespace {

struct Dispatch {
  KitState* kit;
  std::string name;
};

int KitDispatch(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  auto* dispatch = static_cast<Dispatch*>(data);
  KitState& kit = *dispatch->kit;
  try {
    auto found = kit.callbacks.find(dispatch->name);
    // The callback may be gone while its command still exists; such a call does nothing.
    if (found == kit.callbacks.end()) return TCL_OK;
    std::vector<std::string> args;
    // Word 0 is the command's own name, so the arguments start at 1.
    for (int i = 1; i < objc; ++i) args.emplace_back(Tcl_GetString(objv[i]));
    KitCallback callback = found->second;  // a copy: the callback may remove itself
    callback(args);
  } catch (const UtilFatal& fatal) {
    KitCallbackFailure(kit, fatal.text());
  } catch (const std::exception& error) {
    KitCallbackFailure(kit, UtilPanicText(error.what()));
  } catch (...) {
    KitCallbackFailure(kit, UtilPanicText("unknown exception"));
  }
  return TCL_OK;
}

void KitDispatchDelete(ClientData data) { delete static_cast<Dispatch*>(data); }

}  // namespace

std::string KitCommandRegister(KitState& kit, KitCallback callback) {
  std::string name = "::kelvane::cmd" + std::to_string(++kit.nextId);
  kit.callbacks[name] = std::move(callback);
  // Tcl owns the Dispatch from here on and has KitDispatchDelete free it when the command is
  // deleted.
  Tcl_CreateObjCommand(kit.interp, name.c_str(), KitDispatch, new Dispatch{&kit, name},
                       KitDispatchDelete);
  return name;
}

std::string KitCommandRegister(KitState& kit, std::function<void()> callback) {
  return KitCommandRegister(kit, [callback = std::move(callback)](const std::vector<std::string>&) {
    if (callback) callback();
  });
}

void KitCommandRemove(KitState& kit, const std::string& name) {
  kit.callbacks.erase(name);
  if (kit.interp) Tcl_DeleteCommand(kit.interp, name.c_str());
}

void KitCallbackFailure(KitState& kit, const std::string& text) {
  if (kit.onCallbackFailure) {
    kit.onCallbackFailure(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  // Ends at once, without unwinding through Tcl's C frames or running destructors.
  std::_Exit(1);
}
