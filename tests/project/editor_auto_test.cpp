// The editor the user already has: the order of $VISUAL, $EDITOR, the personal editor list
// and the common editors, the terminal for terminal editors, and the command that results.
#include "project/editor_auto.h"

#include <gtest/gtest.h>

#include <set>

#include "util/process.h"

namespace {

// One situation and its outcome; an empty expected means that no editor may be chosen.
struct Case {
  const char* name;
  std::map<std::string, std::string> env;
  std::vector<std::string> personalList;
  std::set<std::string> programs;  // bare names found on PATH (as /usr/bin/NAME) and absolute paths
  std::optional<AutoEditor> expected;
};

AutoEditorInput InputOf(const Case& c) {
  AutoEditorInput in{c.env, c.personalList, {}};
  // The set is copied into the function, so the finder does not depend on the life of the Case.
  in.programFind = [programs = c.programs](const std::string& name) -> std::string {
    // An empty result stands for not installed. Returning here first also keeps front() from an
    // empty name, which no case lists as a program.
    if (!programs.count(name)) return "";
    return name.front() == '/' ? name : "/usr/bin/" + name;
  };
  return in;
}

TEST(AutoEditorChoose, TakesTheFirstEditorFoundInOrder) {
  // Commands are templates in which PROGRAM, LINENO and PATH are filled in later. A personal list
  // line has five fields split by three underscores: name, program, directory, console flag and
  // command. In the Mine case /opt/my and myed join to /opt/my/myed, which is found, so code is
  // not used although present. In the Jedi case the flag is Y and the saved xterm gives way to the
  // terminal found. A terminal editor with no terminal counts as not found: vi is passed over for
  // gedit, and with vim alone nothing remains.
  const std::vector<Case> cases = {
      {"visual first", {{"VISUAL", "gedit"}, {"EDITOR", "kate"}}, {}, {"gedit", "kate", "code"},
       AutoEditor{"gedit", "$VISUAL", "/usr/bin/gedit", "PROGRAM +LINENO PATH"}},
      {"visual not installed: editor", {{"VISUAL", "subl"}, {"EDITOR", "kate"}}, {}, {"kate", "code"},
       AutoEditor{"kate", "$EDITOR", "/usr/bin/kate", "PROGRAM --line LINENO PATH"}},
      {"empty visual is passed over", {{"VISUAL", ""}, {"EDITOR", "  "}}, {}, {"geany"},
       AutoEditor{"geany", "PATH", "/usr/bin/geany", "PROGRAM --line LINENO PATH"}},
      {"terminal editor in x-terminal-emulator", {{"EDITOR", "vim"}}, {}, {"vim", "x-terminal-emulator", "xterm"},
       AutoEditor{"vim", "$EDITOR", "/usr/bin/vim", "/usr/bin/x-terminal-emulator -e PROGRAM +LINENO PATH"}},
      {"terminal editor in xterm", {{"VISUAL", "nano"}}, {}, {"nano", "xterm"},
       AutoEditor{"nano", "$VISUAL", "/usr/bin/nano", "/usr/bin/xterm -e PROGRAM +LINENO PATH"}},
      {"terminal editor without a terminal is passed over", {{"VISUAL", "vi"}}, {}, {"vi", "gedit"},
       AutoEditor{"gedit", "PATH", "/usr/bin/gedit", "PROGRAM +LINENO PATH"}},
      {"emacs -nw keeps its switch and runs in a terminal", {{"VISUAL", "emacs -nw"}}, {}, {"emacs", "xterm"},
       AutoEditor{"emacs", "$VISUAL", "/usr/bin/emacs", "/usr/bin/xterm -e PROGRAM -nw +LINENO PATH"}},
      {"graphical emacs needs no terminal", {{"VISUAL", "emacs"}}, {}, {"emacs"},
       AutoEditor{"emacs", "$VISUAL", "/usr/bin/emacs", "PROGRAM +LINENO PATH"}},
      {"an absolute path in VISUAL", {{"VISUAL", "\"/opt/ed it/bin/code\" --wait"}}, {}, {"/opt/ed it/bin/code"},
       AutoEditor{"code", "$VISUAL", "/opt/ed it/bin/code", "PROGRAM --wait -g PATH:LINENO"}},
      {"personal list before the common editors", {{"VISUAL", "missing"}},
       {"bad line", "Mine___/myed___/opt/my___N___-l LINENO PATH"}, {"/opt/my/myed", "code"},
       AutoEditor{"Mine", "personal editor list", "/opt/my/myed", "-l LINENO PATH"}},
      {"a console editor of the list runs in the terminal found", {},
       {"Jedi___/jedi___/opt___Y___xterm -e PROGRAM +LINENO PATH"}, {"/opt/jedi", "x-terminal-emulator"},
       AutoEditor{"Jedi", "personal editor list", "/opt/jedi", "/usr/bin/x-terminal-emulator -e PROGRAM +LINENO PATH"}},
      {"saved editor not installed: common editors in order", {},
       {"Gone___/gone___/nowhere___N___PATH"}, {"kate", "geany"},
       AutoEditor{"kate", "PATH", "/usr/bin/kate", "PROGRAM --line LINENO PATH"}},
      {"code opens with -g", {}, {}, {"code", "gedit"},
       AutoEditor{"code", "PATH", "/usr/bin/code", "PROGRAM -g PATH:LINENO"}},
      {"nothing found", {{"VISUAL", "vim"}}, {}, {"vim"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = AutoEditorChoose(InputOf(c));
    // Ends the whole test on a mismatch, since the lines below read both optionals.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->name, c.expected->name);
    EXPECT_EQ(got->from, c.expected->from);
    EXPECT_EQ(got->exe, c.expected->exe);
    EXPECT_EQ(got->cmd, c.expected->cmd);
  }
}

// The command the editor starts with keeps a file name with blanks, quotes, "$" and brackets
// as one word, and the line in its place.
TEST(AutoEditorChoose, CommandKeepsTheFileAsOneWord) {
  // The environment and the installed program are what matters here; the expected editor stays
  // empty and is not read.
  const Case c{"", {{"VISUAL", "code"}}, {}, {"code"}, {}};
  const auto e = AutoEditorChoose(InputOf(c));
  ASSERT_TRUE(e);
  const std::string file = "/src/a b/\"q\" $x [y] {z}.f90";
  // PATH:LINENO is one word of the template, so file and line come out as one argument. Splitting
  // the finished text at blanks would instead break the name after /src/a.
  EXPECT_EQ(UtilEditorCommandUnix(e->cmd, e->exe, file, "12"),
            (std::vector<std::string>{"/usr/bin/code", "-g", file + ":12"}));
}

TEST(AutoEditorShownText, NamesTheEditorOrTheBuiltInView) {
  // Name and source alone reach the text; the program path and the command are left out.
  EXPECT_EQ(AutoEditorShownText(AutoEditor{"gedit", "$VISUAL", "/usr/bin/gedit", ""}),
            "Links open in gedit (from $VISUAL)");
  EXPECT_EQ(AutoEditorShownText(std::nullopt), "Links open in the built-in source view");
}

}  // namespace
