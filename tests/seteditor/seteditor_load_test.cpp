/*
 * Checks that the editor list starts with the saved definitions, without malformed lines and
 * carriage returns, and then gains the known editors that a lookup function finds.
 */
#include <gtest/gtest.h>

#include <map>

#include "seteditor_load.h"

TEST(SeteditorLoad, SavedDefinitionsThenKnownEditorsFoundOnPath) {
  // The transparent comparator lets `find` search with a string_view directly.
  const std::map<std::string, std::string, std::less<>> onPath = {
      {"code", "/usr/share/code/bin/code"}, {"kate", "/usr/bin/kate"}, {"gedit", "/usr/bin/gedit"}};
  const auto find = [&](std::string_view program) {
    const auto it = onPath.find(program);
    // An empty string tells the loader that the program was not found.
    return it == onPath.end() ? std::string() : it->second;
  };
  const std::string saved =
      "gedit___/gedit___/opt/gedit___N___+LINENO PATH\r\n"
      "not a definition\n"
      "Vim___/vim___/usr/local/bin___Y___xterm -e PROGRAM +LINENO PATH";
  // gedit is in the lookup table too, but the saved entry keeps its /opt/gedit folder and no
  // second one follows.
  EXPECT_EQ(SeteditorLoad(saved, find),
            "gedit___/gedit___/opt/gedit___N___+LINENO PATH\n"
            "Vim___/vim___/usr/local/bin___Y___xterm -e PROGRAM +LINENO PATH\n"
            "Visual Studio Code___/code___/usr/share/code/bin___N___-g PATH:LINENO\n"
            "Kate___/kate___/usr/bin___N___--line LINENO PATH\n");
  EXPECT_EQ(SeteditorLoad("", [](std::string_view) { return std::string(); }), "");
}
