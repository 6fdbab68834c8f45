// The catalogue of the seven installable components: the engine's option code of each, and its size,
// name and description, which the engine supplies once at start-up; with the components' Start-menu
// shortcut definitions (ShortcutList.h). Every table is indexed by a line of the component list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ShortcutList.h"

// The engine's option codes in catalogue order (1015 stands before 1013 and 1014 on purpose).
inline constexpr std::array<std::int32_t, ComponentCount> ComponentOptions = {1001, 1002, 1003, 1007,
                                                                              1015, 1013, 1014};
// The server component, at index 0.
inline constexpr std::int32_t ServerOption = 1001;

// Filled by LoadComponentCatalogue and only read afterwards: sizes in kilobytes, display names and
// descriptions of at most 300 characters each.
extern std::array<std::int32_t, ComponentCount> ComponentSizes;
extern std::array<std::string, ComponentCount> ComponentNames;
extern std::array<std::string, ComponentCount> ComponentDescriptions;

// Start-up step of the module: asks the engine for each component's size, name and description, in
// catalogue order. A failed request shows a message box, asks the application to end, and the load
// goes on with the next request. Needs the application object; runs before any form exists.
void LoadComponentCatalogue();

// Shutdown step of the module: releases the names, the descriptions and the shortcut definitions.
void FreeComponentCatalogue();
