/*
 * Creates a Tk text widget that the user cannot edit and changes its content from code. Tk ignores
 * inserts and deletes while a text is disabled, so GuiTextSet and GuiTextAppend make it normal for
 * the change and disable it again afterwards. Wheel scrolling and tag cursors run through
 * registered callbacks that copy their strings but refer to `kit`, which must therefore outlive
 * them.
 */
#include "text_view.h"

#include <algorithm>
#include <cstdlib>

#include "frame.h"
#include "kit_command.h"
#include "scrolled.h"
#include "tcl_call.h"
#include "util/diag.h"

GuiTextView GuiTextViewCreate(KitState& kit, const std::string& parent, int height, const KitOptions& extra) {
  GuiTextView v;
  v.frame = GuiFrameCreate(kit, parent);
  v.text = KitWidgetName(kit, v.frame, "text");
  KitWords create{"text", v.text, "-height", height, "-wrap", "word", "-state", "disabled"};
  // Tk applies options in order, so one in `extra` overrides the default before it, such as "-wrap
  // none" over "-wrap word".
  KitWordsAppend(create, extra);
  KitCall(kit, create);
  // A view that does not wrap its lines scrolls sideways too, or a long line's end is lost.
  const bool unwrapped = std::any_of(extra.begin(), extra.end(), [](const KitOption& o) {
    return o.name == "-wrap" && o.value == "none";
  });
  KitScrollbarsAttach(kit, v.frame, v.text, unwrapped);
  return v;
}

void GuiTextSet(KitState& kit, const std::string& text, const std::string& content) {
  KitCall(kit, {text, "configure", "-state", "normal"});
  KitCall(kit, {text, "delete", "1.0", "end"});
  KitCall(kit, {text, "insert", "end", content});
  KitCall(kit, {text, "configure", "-state", "disabled"});
}

void GuiTextAppend(KitState& kit, const std::string& text, const std::string& content,
                   const std::string& tag) {
  KitCall(kit, {text, "configure", "-state", "normal"});
  KitWords insert{text, "insert", "end", content};
  // Tk reads this argument as a list of tags, so a tag name with a space in it would count as
  // several.
  if (!tag.empty()) insert.emplace_back(tag);
  KitCall(kit, insert);
  KitCall(kit, {text, "configure", "-state", "disabled"});
}

std::string GuiTextGet(KitState& kit, const std::string& text) {
  // Tk keeps a newline of its own at the end of every text; "end-1c" leaves it out.
  return KitCall(kit, {text, "get", "1.0", "end-1c"});
}

// The division comes first and drops the remainder: 240 gives -6, -120 gives 3, and 60 gives 0,
// for which the wheel callback scrolls nothing.
int GuiWheelLines(int delta) { return -(delta / 120) * 3; }

void GuiTextWheelBind(KitState& kit, const std::string& text) {
  std::string scroll = KitCommandRegister(kit, [&kit, text](const std::vector<std::string>& args) {
    int lines = args.empty() ? 0 : GuiWheelLines(std::atoi(args[0].c_str()));
    if (lines != 0) KitCall(kit, {text, "yview", "scroll", lines, "units"});
  });
  // The scripts hold only the kit's own command name and Tk's numeric substitution.
  KitCall(kit, {"bind", text, "<MouseWheel>", scroll + " %D; break"});
  // X11 reports the wheel as buttons 4 and 5. Passing one notch as 120 or -120 sends them through
  // the same conversion, and the break keeps Tk's class binding from scrolling as well.
  KitCall(kit, {"bind", text, "<Button-4>", scroll + " 120; break"});
  KitCall(kit, {"bind", text, "<Button-5>", scroll + " -120; break"});
}

void GuiTagForegroundSet(KitState& kit, const std::string& text, const std::string& tag,
                         const std::string& colour) {
  // Tk takes an empty colour as the tag having none of its own, so empty arguments stop here
  // instead of silently changing the look.
  if (text.empty() || tag.empty() || colour.empty()) UtilPanic("GuiTagForegroundSet");
  KitCall(kit, {text, "tag", "configure", tag, "-foreground", colour});
}

void GuiTagCursorSet(KitState& kit, const std::string& text, const std::string& tag,
                     const std::string& inside, const std::string& outside) {
  if (text.empty() || tag.empty() || inside.empty() || outside.empty()) UtilPanic("GuiTagCursorSet");
  // In Tk the cursor belongs to the whole widget, not to a tag, so it is switched as the pointer
  // enters and leaves the tagged text. Both bindings are needed, or the `inside` cursor would stay
  // on after the pointer has left.
  std::string enter = KitCommandRegister(kit, [&kit, text, inside] {
    KitCall(kit, {text, "configure", "-cursor", inside});
  });
  std::string leave = KitCommandRegister(kit, [&kit, text, outside] {
    KitCall(kit, {text, "configure", "-cursor", outside});
  });
  KitCall(kit, {text, "tag", "bind", tag, "<Enter>", enter});
  KitCall(kit, {text, "tag", "bind", tag, "<Leave>", leave});
}
