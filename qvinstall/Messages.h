#pragma once

#include <cstdint>
#include <string>

namespace qvinstall {

// The text shown for one of the engine's result codes; unknown codes get a text naming the number.
std::string MessageText(std::int32_t code);
// The system's own text for one of its error codes, without the line break it ends in; empty when the
// system has none.
std::string SystemErrorText(std::uint32_t error);

}  // namespace qvinstall
