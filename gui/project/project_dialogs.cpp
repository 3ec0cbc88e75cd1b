#include "project/project_dialogs.h"

#include <cctype>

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

bool ReplyIs(const std::string& reply, std::string_view label) {
  if (reply.size() != label.size()) return false;
  for (std::size_t i = 0; i < reply.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(reply[i])) !=
        std::tolower(static_cast<unsigned char>(label[i])))
      return false;
  return true;
}
