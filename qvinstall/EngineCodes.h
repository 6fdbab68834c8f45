// The engine's own result codes beside the ones that the setup program acts on (QVInstall.h).
#pragma once

#include "QVInstall.h"

constexpr std::int32_t ResultInvalidOptions = 1;    // the handle names no option set
constexpr std::int32_t ResultUnknownOption = 2;     // an option code the engine does not know
constexpr std::int32_t ResultBadArgument = 3;       // a missing text or buffer, or one too small
constexpr std::int32_t ResultUnknownInfoType = 4;   // an information type the engine does not know
constexpr std::int32_t ResultNoRoomForOptions = 5;  // every option set slot is taken
constexpr std::int32_t ResultSourceMissing = 20;    // the source folder cannot be found or is too long
constexpr std::int32_t ResultPayloadMissing = 21;   // a chosen component's files are not in the source folder
constexpr std::int32_t ResultSourceFileUnreadable = 22;  // a source file cannot be read
constexpr std::int32_t ResultDestFileUnwritable = 23;    // a destination file cannot be written
constexpr std::int32_t ResultDestDirUncreatable = 24;    // a destination folder cannot be created
constexpr std::int32_t ResultServiceFailed = 25;         // the Vellard service cannot be registered
constexpr std::int32_t ResultLogUnwritable = 26;         // the install log cannot be written
constexpr std::int32_t ResultInternalError = 99;         // an unexpected failure inside the engine
