// The findings as a SARIF 2.1.0 log for CI systems: one run of the tool "brask" whose rules
// are the message catalogue (rule id = message number) and whose results are the findings
// that the switches let through, located by a file URI relative to the project folder.
#include "report_sarif.h"

#include <filesystem>

#include "banner.h"
#include "user_line.h"

namespace brask {

namespace {

// Length of the valid UTF-8 sequence at s[i], 0 when the bytes there are none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3;
  else if (c >= 0xF0 && c <= 0xF4) n = 4;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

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
  // it, else an absolute file URI.
  std::string ArtifactLocation(const std::string& path) const {
    std::error_code ec;
    const auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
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
              ", \"startColumn\": " + std::to_string(UserColumn(p_.src, f.loc) + 1) + "}}}]";
    } else if (f.top < p_.src.files.size()) {
      out_ += ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": " +
              ArtifactLocation(p_.src.files[f.top].path) + "}}]";
    }
    out_ += "}";
  }

  const Program& p_;
  std::filesystem::path root_;
  std::string out_;
};

}  // namespace

std::string ReportSarif(const Program& prog, const Reported& rep, const std::string& projectDir) {
  return SarifWriter(prog, projectDir).Write(rep);
}

}  // namespace brask
