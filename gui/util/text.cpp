#include "text.h"

#include <algorithm>
#include <array>

#include "base/text_case.h"
#include "diag.h"

namespace {

constexpr std::array<std::string_view, 5> kTrue{"1", "yes", "one", "true", "on"};
constexpr std::array<std::string_view, 5> kFalse{"0", "no", "zero", "false", "off"};

// The search resumes behind the inserted text, so a replacement that contains the search string is
// not replaced again. The search string must not be empty, since an empty one matches at every
// position.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

}  // namespace

std::string UtilAdjustSpace(std::string_view text, bool keepnl) {
  std::string in(text);
  if (auto cr = in.find('\r'); cr != std::string::npos) in.erase(cr, 1);
  auto squeezed = [keepnl](char c) { return c == ' ' || c == '\t' || c == '\f' || (!keepnl && c == '\n'); };
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    if (squeezed(in[i])) {
      while (i < in.size() && squeezed(in[i])) ++i;
      out += ' ';
    } else {
      out += in[i++];
    }
  }
  return TextTrim(out, kTextSpace);
}

std::string UtilDoubleSpace(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out += '\n';
  }
  // The default keepnl keeps the doubled line feeds: "a\nb" becomes "a\n\nb". Those at the very
  // end are trimmed.
  return UtilAdjustSpace(out);
}

std::optional<bool> UtilFlagGet(std::string_view s, const FlagGetOpts& o) {
  std::string word = TextTrim(s, kTextSpace);
  std::erase(word, '"');
  if (word.empty()) {
    if (!o.defaultValue) return false;
    // The default goes through the same trimming and word lists as a given flag, so a default of
    // "ON" gives true.
    word = TextTrim(*o.defaultValue, kTextSpace);
    std::erase(word, '"');
  }
  const std::string lower = TextLowerCopy(word);
  if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
  if (o.errok) return std::nullopt;
  // No value is returned after this call, so the function relies on UtilPanic not coming back.
  UtilPanic("UtilFlagGet: Invalid flag specifier");
}

bool UtilRecordFlagOn(const std::map<std::string, std::string>& record, const std::string& key) {
  auto it = record.find(key);
  return it != record.end() && UtilFlagGet(it->second, {.errok = true}).value_or(false);
}

std::string UtilAdjustDQ_Text(std::string_view text,
                              const std::vector<std::pair<std::string, std::string>>& pairs) {
  constexpr char kBackslashes = '\x06', kEscapedQuote = '\x07', kQuote = '\x08';
  auto reserved = [](char c) { return c == kBackslashes || c == kEscapedQuote || c == kQuote; };
  std::string t(text);
  std::erase_if(t, reserved);

  std::vector<std::pair<char, char>> usable;
  for (const auto& [in, out] : pairs) {
    if (in.size() != 1 || out.size() != 1) continue;
    const char a = in[0], b = out[0];
    if (reserved(a) || reserved(b) || a == '"' || b == '"' || a == '\\' || b == '\\') continue;
    usable.emplace_back(a, b);
    // The target character is removed from the whole text first, so in the result it stands only
    // where a quoted character was replaced. With the pair " " and "_", a_b "c d" becomes ab
    // "c_d".
    std::erase(t, b);
  }

  // Double backslashes must be hidden before escaped quotes. In \\" the two backslashes belong
  // together and the quote is a real one; the other order would take it for an escaped quote.
  ReplaceAll(t, "\\\\", std::string(1, kBackslashes));
  ReplaceAll(t, "\\\"", std::string(1, kEscapedQuote));

  // Each pass turns one pair of quotes into marker bytes, so the next search starts at the
  // following segment and the loop ends. A last quote without a partner stays as it is and its
  // text is not converted.
  for (;;) {
    const std::size_t open = t.find('"');
    if (open == std::string::npos) break;
    const std::size_t close = t.find('"', open + 1);
    if (close == std::string::npos) break;
    for (std::size_t i = open + 1; i < close; ++i) {
      for (const auto& [a, b] : usable) {
        if (t[i] == a) {
          t[i] = b;
          break;
        }
      }
    }
    t[open] = kQuote;
    t[close] = kQuote;
  }

  std::string out;
  for (char c : t) {
    if (c == kQuote) out += '"';
    else if (c == kEscapedQuote) out += "\\\"";
    else if (c == kBackslashes) out += "\\\\";
    else out += c;
  }
  return out;
}

std::string UtilLowerGet(std::string_view text) { return TextLowerCopy(text); }

std::string UtilNumberGrouped(long long n) {
  const std::string digits = std::to_string(n < 0 ? 0 : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void UtilHashCopy(const std::map<std::string, std::string>& src,
                  std::map<std::string, std::string>& dst) {
  for (const auto& [k, v] : src) dst[k] = v;
}
