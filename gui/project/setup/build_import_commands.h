// The commands that take a project from the user's build: Project > Import Build... (a
// compile database) and the Source Config tab's "Paste compiler flags..." (one compiler
// command line). Both show what will be set, with Apply and Cancel, before anything changes.
// The rules are project/build_import.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SetupContext;

// Without a path the open chooser asks for the compile database. Apply merges into the open
// project, or into a new one when none is open.
void AppProjectHighLevelImportBuild(const SetupContext& ctx,
                                    const std::optional<std::string>& path = std::nullopt);
void AppSetupPasteCompilerFlags(const SetupContext& ctx);

// The largest compile database read.
inline constexpr std::size_t kCompileDatabaseMaxBytes = std::size_t{256} << 20;
