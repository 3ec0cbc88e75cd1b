// Product profile tables of the project record and the project file: the keys of the
// record with their defaults, the portability target systems, and the sections of the
// project file that pair labels with record keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform.h"

// Product tag (upper case) and the only project-file format code.
inline constexpr std::string_view BRASK_UCPRODTAG = "BRASK";
inline constexpr std::string_view BRASK_FMTCODE = "BRASK_020301";

// The two default cross-reference filters, joined by one blank.
inline constexpr std::string_view BRASK_DEFAULT_XREFFILT =
    "no.unreferenced.parameters no.unused.common.variables";

// Every key of the project record with its default, in table order. The printer command
// defaults to "|lpr" on Unix and to nothing on Windows.
std::vector<std::pair<std::string, std::string>> BRASK_Project(Platform platform);

// The twelve portability target systems, in list order.
std::span<const std::string_view> BRASK_TargetSystemNames();

// A line of a project-file section that pairs a label with a record key.
struct LabelKey {
  std::string_view label;
  std::string_view key;
};

// A project-file section whose lines are label/key pairs.
struct LabelSection {
  std::string_view header;  // without the brackets
  std::span<const LabelKey> lines;
};

// A project-file section that holds one list key, one entry per line.
struct ListSection {
  std::string_view header;
  std::string_view key;
};

// The six checkbox sections of format BRASK_020301, in file order.
std::span<const LabelSection> CheckboxSections_BRASK_020301();

// The checkbox sections for a format code (upper case); empty when the profile has none.
std::span<const LabelSection> BRASK_CheckboxSectionsFor(std::string_view fmtcode);

// The list sections of the project file, in file order ("[defines]" ... "[cross-reference
// filters]").
std::span<const ListSection> BRASK_ListSections();

// The value-line sections "[source configuration]" and "[other settings]", in file order.
std::span<const LabelSection> BRASK_ValueSections();
