// The text of an engine result code: the engine's message (at most 300 characters), then, when a
// detail is given, a line break ("\n\r") and the detail.
#pragma once

#include <cstdint>
#include <string>

#include "QVInstall.h"

std::string InstallMessageText(TInstallOptions Options, std::int32_t Code, const char* Detail);
