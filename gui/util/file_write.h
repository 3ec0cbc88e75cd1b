// The staged write lives in the base library, shared with the install tools.
#pragma once

#include "base/file_write.h"
