// Fuzz target of the compile-database import: any bytes must read as a database and as a
// compiler command line without a crash or a hang, and what is read must plan and summarise.
#include <cstddef>
#include <cstdint>
#include <string>

#include "project/build_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const BuildImport& b : {BuildImportFromDatabase(bytes), BuildImportFromCommandLine(bytes, "/work")}) {
    if (!b.error.empty()) continue;
    const ImportPlan plan = ImportPlanMake(b, {.files = {}, .missing = {}, .includeList = "/a \"/b c\"",
                                                .definesList = "X=1", .undefinesList = "", .preprocessor = false});
    ImportSummaryText(b, plan, true);
  }
  return 0;
}
