// The analyzer's output cleaned before it is read: carriage returns out, runs of blank lines
// cut to one. The run cleans its output file with it, in the window and in the batch check.
#pragma once

#include <string>

std::string RemoveTripleNewlinesText(const std::string& text);
