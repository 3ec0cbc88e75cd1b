// "seteditor -load": the user's saved editor definitions, then a definition for each
// well-known editor found on the search path that the user has not saved under its name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Finds a program on the search path: its full path, or empty.
using ProgramFind = std::function<std::string(std::string_view program)>;

// The output of "seteditor -load" for the text of the personal editor list: one five-field
// definition per line. Saved lines that are not definitions are left out.
std::string SeteditorLoad(std::string_view savedList, const ProgramFind& find);
