// The components the engine installs: option code, name, description and the components each needs.
#pragma once

#include <cstdint>
#include <span>

namespace qvinstall {

constexpr std::int32_t ServerOption = 1001;
constexpr std::int32_t CommonFilesOption = 1011;

struct TComponent {
    std::int32_t Code;
    const char* Name;
    const char* Description;
    std::int32_t Needs[2];  // option codes this component depends on; 0 ends the list
};

// Every component, in the order in which execute installs them (the common files first).
std::span<const TComponent> Components();
const TComponent* FindComponent(std::int32_t code);

}  // namespace qvinstall
