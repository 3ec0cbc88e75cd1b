// Lines as the user wrote them. A preprocessor changes lines (macros expanded, C comments
// dropped); the line table holds what it wrote, and the source set keeps beside it the user's
// own text of each line that it changed. Length checks judge the user's line, and a message
// quotes it with the pointer where the user sees the place.
#pragma once

#include <cstdint>
#include <string_view>

#include "source.h"

namespace brask {

// The user's text of line `line` of the table: its own text unless the preprocessor changed it.
std::string_view UserText(const SourceSet& src, std::uint32_t line);

// The column in the user's text of column `at.col` of the table's line. A column inside the
// stretch that the preprocessor changed is the start of that stretch in the user's text (the
// name of the macro that made it).
std::uint32_t UserColumn(const SourceSet& src, Loc at);

// The column of the table's line that shows as column `userCol` of the user's text (the start
// of the changed stretch for a column inside it).
std::uint32_t TextColumn(const SourceSet& src, std::uint32_t line, std::uint32_t userCol);

}  // namespace brask
