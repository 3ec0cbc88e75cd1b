// Finding an image file of the install: in the icon directory or one level below it.
#pragma once

#include <string>

std::string AppImageLocate(const std::string& iconDir, const std::string& name);
