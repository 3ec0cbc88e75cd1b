/*
 * Builds the run's context from references into the App, which must outlive it.
 */
#include "analysis/run/run_context.h"

#include "app.h"

RunContext AppRunContext(App& app) {
  return {.run = app.run,
          .layout = app.layout,
          .diag = app.diag,
          .ports = app.ports,
          .project = app.project,
          .controls = app.setup.controls};
}
