// The application object: one per process (tests build a fresh one). It owns one plain
// state struct per subsystem; routines of the upper layers take `App&` and reach the state
// they need through it. Lower layers (util, project data) take only their own structs.
#pragma once

struct App {
  // One member per subsystem state, added as each subsystem lands.
};
