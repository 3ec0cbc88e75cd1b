// A small JSON reader for the files that build tools write (the compile database): the
// whole text is read into a tree of values, or refused with the place of the first fault.
// Nesting is limited, so a hostile file cannot exhaust the stack; numbers are kept as their
// text, since no reader here computes with them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's value (UTF-8), or a number's text
  std::vector<JsonValue> items;                             // an array's elements
  std::vector<JsonMember> members;  // an object's members in order

  // The member of that name (the last one when the name repeats), or null when absent.
  const JsonValue* Member(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

struct JsonReadResult {
  JsonValue value;
  std::string error;  // empty on success: what is wrong, with its line and column
};

inline constexpr std::size_t kJsonMaxDepth = 64;

JsonReadResult JsonRead(std::string_view text);

// The name of a value's kind for messages: "a string", "an array", ...
std::string JsonKindName(JsonValue::Kind kind);
