// The findings as a SARIF 2.1.0 log for CI systems: one run of the tool "brask" whose rules
// are the message catalogue (rule id = message number) and whose results are the findings
// that the switches let through, located by a file URI relative to the project folder.
#include "report_sarif.h"

#include <algorithm>
#include <filesystem>

#include "banner.h"
#include "user_line.h"

namespace brask {

namespace {

// Length of the valid UTF-8 sequence at s[i], 0 when the bytes there are none: a lead byte
// followed by its continuation bytes, in the shortest form, naming no surrogate and nothing past
// U+10FFFF.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;   // shorter forms
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;   // shorter forms
    if (c == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

// SARIF columns (1-based, in UTF-16 code units, the log's default column kind) of byte columns
// of source lines: a character past U+FFFF counts two, every byte that is no UTF-8 one (it is
// written as U+FFFD). The findings of a line come by ascending column, so the count goes on
// from the last one and many findings on one long line cost linear time.
class Utf16Columns {
 public:
  // The 1-based column in UTF-16 code units of byte `col` of `text`, the text that `line`
  // shows the user.
  std::size_t Of(const SourceLine* line, std::string_view text, std::size_t col) {
    if (line != line_ || col < byte_) {
      line_ = line;
      byte_ = units_ = 0;
    }
    while (byte_ < std::min(col, text.size())) {
      const std::size_t n = Utf8Length(text, byte_);
      units_ += n == 4 ? 2 : 1;
      byte_ += n == 0 ? 1 : n;
    }
    return units_ + (col > byte_ ? col - byte_ : 0) + 1;
  }

 private:
  const SourceLine* line_ = nullptr;
  std::size_t byte_ = 0;   // counted up to here
  std::size_t units_ = 0;  // the code units before byte_
};

// `s` as a JSON string; bytes that are no UTF-8 become U+FFFD.
std::string Json(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const std::size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char* const kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out + "\"";
}

// A path as URI text: "/" separators, and every byte outside the unreserved set and "/"
// percent-encoded.
std::string UriPath(const std::string& path) {
  std::string out;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += c;
    } else {
      static const char* const kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

const char* Level(MsgClass c) {
  switch (c) {
    case MsgClass::Error: return "error";
    case MsgClass::Warning: return "warning";
    case MsgClass::Fyi: return "note";
  }
  return "error";
}

// The catalogue text with SARIF's numbered placeholders ("{0}", "{1}") in place of "{}".
std::string RuleText(const char* text) {
  std::string out;
  int field = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '{' && p[1] == '}') {
      out += "{" + std::to_string(field++) + "}";
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

class SarifWriter {
 public:
  SarifWriter(const Program& prog, const std::string& projectDir) : p_(prog) {
    std::error_code ec;
    root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(projectDir, ec), ec);
  }

  std::string Write(const Reported& rep) {
    out_ = "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n";
    out_ += "  \"runs\": [\n    {\n";
    Tool();
    out_ += "      \"originalUriBaseIds\": {\n        \"PROJECTROOT\": {\"uri\": " +
            Json("file://" + UriPath(root_.generic_string() + (root_.generic_string().ends_with('/') ? "" : "/"))) +
            "}\n      },\n";
    out_ += "      \"results\": [";
    for (std::size_t i = 0; i < rep.findings.size(); ++i) {
      out_ += i == 0 ? "\n" : ",\n";
      Result(*rep.findings[i]);
    }
    out_ += rep.findings.empty() ? "]\n" : "\n      ]\n";
    out_ += "    }\n  ]\n}\n";
    return std::move(out_);
  }

 private:
  void Tool() {
    out_ += "      \"tool\": {\n        \"driver\": {\n";
    out_ += "          \"name\": \"brask\",\n";
    out_ += "          \"fullName\": " + Json(BannerLine()) + ",\n";
    out_ += "          \"version\": " + Json(kCoreRevision) + ",\n";
    out_ += "          \"rules\": [";
    const auto& rules = MessageCatalogue();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const MessageInfo& m = rules[i];
      out_ += i == 0 ? "\n" : ",\n";
      out_ += "            {\"id\": " + Json(std::to_string(m.number)) + ", \"shortDescription\": {\"text\": " +
              Json(RuleText(m.text)) + "}, \"messageStrings\": {\"default\": {\"text\": " + Json(RuleText(m.text)) +
              "}}, \"defaultConfiguration\": {\"level\": " + Json(Level(m.cls)) + "}}";
    }
    out_ += "\n          ]\n        }\n      },\n";
  }

  // The file's URI: relative to the project folder (with the base id) when it lies below
  // it, else an absolute file URI. The file keeps the name the project gives it, a symbolic
  // link its own, as in the text report; only the folders on its way are resolved.
  std::string ArtifactLocation(const std::string& path) const {
    std::error_code ec;
    const auto given = std::filesystem::absolute(path, ec);
    const auto name = given.filename();
    const bool file = !name.empty() && name != "." && name != "..";
    const auto full = file ? std::filesystem::weakly_canonical(given.parent_path(), ec) / name
                           : std::filesystem::weakly_canonical(given, ec);
    const auto rel = full.lexically_relative(root_);
    const std::string relText = rel.generic_string();
    if (!rel.empty() && relText != "." && relText.rfind("..", 0) != 0) {
      return "{\"uri\": " + Json(UriPath(relText)) + ", \"uriBaseId\": \"PROJECTROOT\"}";
    }
    return "{\"uri\": " + Json("file://" + UriPath(full.generic_string())) + "}";
  }

  void Result(const Finding& f) {
    const MessageInfo& info = MessageLookup(f.message);
    out_ += "        {\"ruleId\": " + Json(std::to_string(f.message));
    const auto& rules = MessageCatalogue();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].number == f.message) out_ += ", \"ruleIndex\": " + std::to_string(i);
    }
    out_ += ", \"level\": " + Json(Level(info.cls)) + ", \"message\": {\"text\": " +
            Json(MessageText(f.message, f.detail)) + "}";
    if (f.hasLoc && f.loc.line < p_.src.lines.size()) {
      const SourceLine& line = p_.src.lines[f.loc.line];
      out_ += ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": " +
              ArtifactLocation(p_.src.files[line.file].path) + ", \"region\": {\"startLine\": " +
              std::to_string(std::max<std::uint32_t>(line.line, 1)) +
              ", \"startColumn\": " +
              std::to_string(columns_.Of(&line, UserText(p_.src, f.loc.line), UserColumn(p_.src, f.loc))) + "}}}]";
    } else if (f.top < p_.src.files.size()) {
      out_ += ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": " +
              ArtifactLocation(p_.src.files[f.top].path) + "}}]";
    }
    out_ += "}";
  }

  const Program& p_;
  Utf16Columns columns_;
  std::filesystem::path root_;
  std::string out_;
};

}  // namespace

std::string ReportSarif(const Program& prog, const Reported& rep, const std::string& projectDir) {
  return SarifWriter(prog, projectDir).Write(rep);
}

}  // namespace brask
