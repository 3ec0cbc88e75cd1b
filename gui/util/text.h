// Text clean-up and flag parsing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Removes the first carriage return, turns every run of blanks, tabs and form feeds into one
// blank (line feeds too when keepnl is false) and trims all leading and trailing white space.
std::string UtilAdjustSpace(std::string_view text, bool keepnl = true);

// UtilAdjustSpace with every line feed doubled: dialog texts with a blank line between lines.
std::string UtilDoubleSpace(std::string_view text);

struct FlagGetOpts {
  std::optional<std::string> defaultValue{};  // -default: used when the string is empty
  bool errok = false;                       // -errok: unknown words give nullopt, no panic
};

// Reads a flag: "1", "yes", "one", "true", "on" are true, "0", "no", "zero", "false", "off"
// false, ignoring case, surrounding white space and double quotes. An empty string is false
// (or the default). Another word panics unless errok, when the result is nullopt.
std::optional<bool> UtilFlagGet(std::string_view s, const FlagGetOpts& o = {});
// The flag of a record's key (the project record's options): false when the key is absent or
// holds no flag word.
bool UtilRecordFlagOn(const std::map<std::string, std::string>& record, const std::string& key);

// Inside each double-quoted segment of text, replaces every "in" character of the pairs by
// its "out" character (backslash escapes are not quotes). Pairs that are not two single
// characters, or that use '"', '\\' or the bytes 0x06-0x08, are ignored.
std::string UtilAdjustDQ_Text(std::string_view text,
                              const std::vector<std::pair<std::string, std::string>>& pairs);

// The text in lower case (ASCII letters only; other bytes unchanged). New code calls
// TextLowerCopy (base/text_case.h); this name stays for the report folders that still use it.
std::string UtilLowerGet(std::string_view text);

// A number with thousands separators ("250,000,000"); a negative one is 0.
std::string UtilNumberGrouped(long long n);

// Copies every key and value of src into dst without clearing dst.
void UtilHashCopy(const std::map<std::string, std::string>& src,
                  std::map<std::string, std::string>& dst);
