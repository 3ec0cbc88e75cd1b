// The findings' export: CSV quoting, JSON escaping, compiler-style lines, the staged write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reports/findings/findings_export.h"

namespace fs = std::filesystem;

namespace {

// Renders two hand-made findings in each export format and compares the text, then checks how a
// path selects the format and how the file is written. Sample supplies a warning whose file name
// and message are full of characters that need quoting, and a message without file, line or unit.
// FindingsExportText takes a list of row indexes, which sets both the rows and their order.
Findings Sample() {
  Findings f;
  f.files = {{"a, \"b\".f90", "/p/a, \"b\".f90"}};
  Finding quoted;
  quoted.cls = MessageClass::Warning;
  quoted.number = 32;
  quoted.line = 7;
  quoted.file = 0;
  quoted.unit = "HEAT";
  quoted.text = "Variable \"X\\Y\" is set,\tnot used";
  Finding bare;
  bare.cls = MessageClass::Fyi;
  bare.number = 7;
  bare.file = Finding::kNoFile;
  bare.text = "No main program";
  f.rows = {quoted, bare};
  return f;
}

TEST(FindingsExport, EachFormatQuotesItsOwnWay) {
  const Findings f = Sample();
  // Only fields with a comma, quote or line break get quotes, so HEAT stays bare, as does the
  // message without a file; inner quotes are doubled and the backslash and tab stay as they are.
  EXPECT_EQ(FindingsExportText(f, {0, 1}, FindingsFormat::Csv),
            "class,number,file,line,unit,text\r\n"
            "warning,32,\"/p/a, \"\"b\"\".f90\",7,HEAT,\"Variable \"\"X\\Y\"\" is set,\tnot used\"\r\n"
            "FYI,7,,0,,No main program\r\n");
  EXPECT_EQ(FindingsExportText(f, {1, 0}, FindingsFormat::Json),
            "[\n"
            "  {\"class\": \"FYI\", \"number\": 7, \"file\": \"\", \"line\": 0, \"unit\": \"\", \"text\": \"No main "
            "program\"},\n"
            "  {\"class\": \"warning\", \"number\": 32, \"file\": \"/p/a, \\\"b\\\".f90\", \"line\": 7, \"unit\": "
            "\"HEAT\", \"text\": \"Variable \\\"X\\\\Y\\\" is set,\\tnot used\"}\n"
            "]\n");
  EXPECT_EQ(FindingsExportText(f, {}, FindingsFormat::Json), "[]\n");
  EXPECT_EQ(FindingsExportText(f, {0, 1}, FindingsFormat::Compiler),
            "/p/a, \"b\".f90:7: warning #32: Variable \"X\\Y\" is set,\tnot used\n"
            "FYI #7: No main program\n");
  // A bell and a line break: JSON must escape both, while CSV keeps the raw bytes inside quotes.
  Finding control = f.rows[1];
  control.text = std::string("bell\x07") + "\nline";
  Findings c = f;
  c.rows = {control};
  EXPECT_NE(FindingsExportText(c, {0}, FindingsFormat::Json).find("bell\\u0007\\nline"), std::string::npos);
  EXPECT_NE(FindingsExportText(c, {0}, FindingsFormat::Csv).find("\"bell\x07\nline\""), std::string::npos);
}

TEST(FindingsExport, TheNameChoosesTheFormatAndTheWriteIsStaged) {
  EXPECT_EQ(FindingsFormatOfPath("/x/f.CSV"), FindingsFormat::Csv);
  EXPECT_EQ(FindingsFormatOfPath("/x/f.json"), FindingsFormat::Json);
  EXPECT_EQ(FindingsFormatOfPath("/x/f.err"), FindingsFormat::Compiler);
  // Without a dot, "json" is the file's name and not its extension.
  EXPECT_EQ(FindingsFormatOfPath("/x/json"), FindingsFormat::Compiler);
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("findings_export_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.err").string();
  EXPECT_EQ(FindingsExportWrite(path, "one\n"), "");
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\n");
  // A directory in the way: an error, and nothing else is written there.
  EXPECT_NE(FindingsExportWrite(dir.string(), "two\n"), "");
  // The one entry is out.err, so neither write left a temporary file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
