// Waiting until Tk is truly idle, for the benchmarks: `update idletasks` returns while Tk
// still measures the lines of its text widgets in timer steps of its own (the scroll bars are
// wrong meanwhile and a core may stay busy), so the clock of a benchmark stops only when no
// idle handler is queued and no text widget on screen has line heights left to compute.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "widgets/kit_state.h"
#include "widgets/tcl_call.h"

namespace bench {

// Every window below `window`, itself included.
inline void TkWindowsBelow(KitState& kit, const std::string& window, std::vector<std::string>& out) {
  out.push_back(window);
  for (const std::string& child : KitListSplit(kit, KitCall(kit, {"winfo", "children", window})))
    TkWindowsBelow(kit, child, out);
}

// Something is left to do: an idle handler, or a text widget on screen whose line heights
// are not all known (Tk measures no hidden widget's lines, so those wait for nothing).
inline bool TkWorkLeft(KitState& kit) {
  for (const std::string& id : KitListSplit(kit, KitCall(kit, {"after", "info"}))) {
    const std::vector<std::string> info = KitListSplit(kit, KitCall(kit, {"after", "info", id}));
    if (info.size() >= 2 && info[1] == "idle") return true;
  }
  std::vector<std::string> windows;
  TkWindowsBelow(kit, ".", windows);
  for (const std::string& w : windows) {
    if (KitCall(kit, {"winfo", "class", w}) != "Text" || KitCall(kit, {"winfo", "viewable", w}) != "1") continue;
    if (KitCall(kit, {w, "pendingsync"}) == "1") return true;
  }
  return false;
}

// Turns the event loop until nothing is left to do, looking every few milliseconds; false
// when `limit` seconds passed first (0: no limit).
inline bool TkUntilIdle(KitState& kit, double limit = 0) {
  const auto start = std::chrono::steady_clock::now();
  KitCall(kit, {"update"});
  while (TkWorkLeft(kit)) {
    if (limit > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit)
      return false;
    KitCall(kit, {"after", "5", "set ::benchIdleTick 1"});
    KitCall(kit, {"vwait", "::benchIdleTick"});
    KitCall(kit, {"update"});
  }
  return true;
}

// The wall time and the processor time of `work` followed by the wait until Tk is idle.
struct IdleTimes {
  double wall = 0;  // until idle
  double cpu = 0;   // processor time of the process until idle
  double drawn = 0; // until `update idletasks` returned after the work (the old clock)
  bool idle = true; // false: the limit passed first
};

inline IdleTimes TimedUntilIdle(KitState& kit, const std::function<void()>& work, double limit = 0) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  work();
  KitCall(kit, {"update", "idletasks"});
  IdleTimes t;
  t.drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.idle = TkUntilIdle(kit, limit);
  t.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return t;
}

}  // namespace bench
