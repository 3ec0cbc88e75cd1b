/*
 * Puts the labels and the input field into a modal dialog by handing GuiDialogBoxFilled three
 * callbacks: one builds the body, one names the field for the keyboard focus, and one reads the
 * text once a button is pressed. They share the local `field`, which the first one sets. The call
 * blocks until the dialog has ended, so the callbacks may hold locals by reference.
 */
#include "dialog_forms.h"

#include "dialog.h"
#include "kit_command.h"
#include "label.h"
#include "tcl_call.h"

GuiDialogTextAnswer GuiDialogTextAsk(KitState& kit, const GuiDialogTextOptions& options) {
  GuiDialogTextAnswer answer;
  std::string field;
  // Tab and Shift+Tab in a text box move the focus, as they do in an entry, in place of
  // putting a tab into the text (Return keeps making new lines there).
  const auto focusStep = [&kit](const char* step) {
    return KitCommandRegister(kit, [&kit, step](const std::vector<std::string>& args) {
      if (!args.empty()) KitCall(kit, {"focus", KitCall(kit, {step, args.front()})});
    });
  };
  const std::string next = focusStep("tk_focusNext"), previous = focusStep("tk_focusPrev");
  auto fill = [&kit, &options, &field, &next, &previous](const std::string& body) {
    for (const std::string& line : options.lines)
      GuiLabelCreateAttachTop(kit, body, {.text = line, .pack = {{"-anchor", "w"}, {"-pady", "4"}}});
    if (!options.prompt.empty())
      GuiLabelCreateAttachTop(kit, body, {.text = options.prompt, .pack = {{"-anchor", "w"}}});
    if (options.multiline) {
      field = KitWidgetName(kit, body, "text");
      KitCall(kit, {"text", field, "-width", std::to_string(options.width), "-height",
                    std::to_string(options.height), "-wrap", "none", "-undo", "1"});
      KitCall(kit, {field, "insert", "end", options.text});
      // `break` keeps the text widget's class binding from inserting a tab as well.
      KitCall(kit, {"bind", field, "<Tab>", next + " %W; break"});
      // The virtual event covers systems where Shift+Tab arrives under another key name.
      for (const char* key : {"<Shift-Tab>", "<<PrevWindow>>"})
        KitCall(kit, {"bind", field, std::string(key), previous + " %W; break"});
    } else {
      field = KitWidgetName(kit, body, "entry");
      KitCall(kit, {"entry", field, "-width", std::to_string(options.width)});
      KitCall(kit, {field, "insert", "end", options.text});
    }
    KitCall(kit, {"pack", field, "-side", "top", "-anchor", "w", "-fill", "x", "-padx", "15", "-pady", "4"});
  };
  // A text widget ends with a newline of its own, which `end-1c` leaves out. When the dialog
  // window is destroyed from outside, this never runs and the answer's text stays empty.
  auto read = [&kit, &options, &field, &answer] {
    if (options.multiline)
      KitTry(kit, {field, "get", "1.0", "end-1c"}, &answer.text);
    else
      KitTry(kit, {field, "get"}, &answer.text);
  };
  answer.button = GuiDialogBoxFilled(kit, {.title = options.title, .labels = options.labels, .fill = fill,
                                           .on_reply = read, .focus = [&field] { return field; }});
  // The field's bindings name these commands, so they are removed after the dialog has gone.
  KitCommandRemove(kit, next);
  KitCommandRemove(kit, previous);
  return answer;
}
