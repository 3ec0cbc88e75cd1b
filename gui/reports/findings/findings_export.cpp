/*
 * Formats chosen findings as CSV, JSON or compiler-style lines in memory, and writes the finished
 * text to a file as a separate step. Each format has a function that appends one record to the
 * shared output string, while the export function adds what surrounds the records: the CSV heading
 * or the JSON brackets.
 */
#include "reports/findings/findings_export.h"

#include <cstdio>

#include "base/file_write.h"
#include "base/text_case.h"

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string CsvField(std::string_view value) {
  // A plain value goes out unquoted; a "b" becomes "a ""b""".
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// A JSON string: quotes, backslashes and control characters escaped; other bytes as they are.
std::string JsonString(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

// Empty for a finding without a location. The view points into f.files, so it holds only while the
// findings are unchanged.
std::string_view PathOf(const Findings& f, const Finding& row) {
  const FindingFile* file = f.FileOf(row);
  return file ? std::string_view(file->path) : std::string_view();
}

void CsvAppend(std::string& out, const Findings& f, const Finding& row) {
  out += CsvField(FindingClassWord(row.cls)) + ',' + std::to_string(row.number) + ',' + CsvField(PathOf(f, row)) +
         ',' + std::to_string(row.line) + ',' + CsvField(row.unit) + ',' + CsvField(row.text) + "\r\n";
}

// The separator goes before each object but the first, so no comma is left after the last one.
void JsonAppend(std::string& out, const Findings& f, const Finding& row, bool first) {
  out += first ? "\n  " : ",\n  ";
  out += "{\"class\": " + JsonString(FindingClassWord(row.cls)) + ", \"number\": " + std::to_string(row.number) +
         ", \"file\": " + JsonString(PathOf(f, row)) + ", \"line\": " + std::to_string(row.line) +
         ", \"unit\": " + JsonString(row.unit) + ", \"text\": " + JsonString(row.text) + "}";
}

// The record stays on one line because FindingsBuild has already joined the message's lines with
// blanks.
void CompilerAppend(std::string& out, const Findings& f, const Finding& row) {
  const std::string_view path = PathOf(f, row);
  if (!path.empty()) out += std::string(path) + ':' + std::to_string(row.line) + ": ";
  out += std::string(FindingClassWord(row.cls)) + " #" + std::to_string(row.number) + ": " + row.text + '\n';
}

}  // namespace

std::string FindingsExportText(const Findings& f, const std::vector<int>& rows, FindingsFormat format) {
  std::string out;
  if (format == FindingsFormat::Csv) out = "class,number,file,line,unit,text\r\n";
  if (format == FindingsFormat::Json) out = "[";
  for (int i : rows) {
    // The indices are not checked here: the caller must pass rows of this same Findings.
    const Finding& row = f.rows[i];
    switch (format) {
      case FindingsFormat::Csv: CsvAppend(out, f, row); break;
      // A length of 1 means that only the opening bracket is there, so this is the first object.
      case FindingsFormat::Json: JsonAppend(out, f, row, out.size() == 1); break;
      case FindingsFormat::Compiler: CompilerAppend(out, f, row); break;
    }
  }
  // No rows give "[]"; otherwise the closing bracket gets its own line.
  if (format == FindingsFormat::Json) out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

FindingsFormat FindingsFormatOfPath(const std::string& path) {
  // Lower case first, so that "LIST.CSV" is also written as CSV.
  const std::string lower = TextLowerCopy(path);
  if (lower.ends_with(".csv")) return FindingsFormat::Csv;
  if (lower.ends_with(".json")) return FindingsFormat::Json;
  return FindingsFormat::Compiler;
}

std::string FindingsExportWrite(const std::string& path, const std::string& text) {
  return UtilFileWriteAtomic(path, text);
}
