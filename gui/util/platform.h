// The platform families live in base/platform.h; this name stays for the report folders that
// still include it from here.
#pragma once

#include "base/platform.h"
