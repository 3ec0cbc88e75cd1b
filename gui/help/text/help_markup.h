// Preparing a help page's markup for display: line ends and control bytes, the simple
// replacements (<P>, <BR>, <GT>, <LT>, comments), the colour shorthands, the product
// substitutions, rules, preformatted and flowing stretches, bold preformatted blocks and
// the canonical attribute form. Pure text in, text out.
#pragma once

#include <string>
#include <string_view>

// The values that "<$DOCDIR>", "<$MANFILE>", "<$GUIFILE>" and "<$PROGREV>" stand for.
struct HelpSubstitutions {
  std::string docDir;
  std::string manFile = "braskman.pdf";
  std::string guiFile = "braskgui.pdf";
  std::string progRev;
};

// The install's documentation directory: the program directory with a trailing "main"
// component removed, then the separator and "doc".
std::string HelpDocDirGet(std::string_view progDir, char slash);

std::string HelpMarkupPrepare(std::string_view page, const HelpSubstitutions& subst);

// The single steps, in the order HelpMarkupPrepare runs them.
std::string HelpControlBytesClean(std::string_view text);
std::string HelpSimpleTagsReplace(std::string_view text);
std::string HelpCommentsDelete(std::string_view text);
std::string HelpShorthandsExpand(std::string_view text, const HelpSubstitutions& subst);
std::string HelpBlocksFlow(std::string_view text);
std::string HelpAttributesQuote(std::string_view text);
std::string HelpAnchorSpaceTrim(std::string_view text);
