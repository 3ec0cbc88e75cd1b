/*
 * Fills in the request for a project file dialog, taking the file types and default extension from
 * shared constants, and supplies the status text shown while a chooser is open.
 */
#include "project/project_dialogs.h"


#include "base/text_case.h"
#include "util/constants.h"

FileDialogRequest ProjectFileDialogRequest(const std::string& title,
                                           const std::string& initialdir,
                                           const std::string& initialfile) {
  FileDialogRequest req;
  req.title = title;
  req.initialdir = initialdir;
  req.initialfile = initialfile;
  req.defaultextension = std::string(ProjFileExten);
  for (auto [desc, ext] : ProjFileTypes) req.filetypes.emplace_back(desc, ext);
  return req;
}

std::string ChooserStatusText() { return std::string(MsgHelpF1); }

