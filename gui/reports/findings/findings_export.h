// The findings written for editors and scripts: CSV (quoted as RFC 4180 says), JSON (an array
// of objects with class, number, file, line, unit and text) and compiler-style lines
// ("/abs/path:12: warning #32: text") that editors read into their list of errors.
#pragma once

#include <string>
#include <vector>

#include "reports/findings/findings.h"

enum class FindingsFormat { Csv, Json, Compiler };

// The rows (indices into f.rows, in the order given) in the format. Files are absolute
// paths; a finding without a location has an empty file and line 0 in CSV and JSON, and its
// compiler-style line has no place ("error #50: text").
std::string FindingsExportText(const Findings& f, const std::vector<int>& rows, FindingsFormat format);

// The format a file name asks for by its extension (".csv", ".json"); any other name gets
// compiler-style lines.
FindingsFormat FindingsFormatOfPath(const std::string& path);

// Writes the text with a staged write (the old file stays whole until the new one is); empty
// on success, else why it failed.
std::string FindingsExportWrite(const std::string& path, const std::string& text);
