#pragma once

#include <cstdint>
#include <string>

namespace qvinstall {

// The text shown for one of the engine's result codes; unknown codes get a text naming the number.
std::string MessageText(std::int32_t code);

}  // namespace qvinstall
