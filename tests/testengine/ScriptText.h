// The line-based script format of the test engine (described in TestEngineControl.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "EngineScript.h"

namespace qvtest {

struct ScriptError {
    std::int32_t line = 0;  // 0: none
    std::string message;
};

// Applies the script's commands to script; on a bad line it leaves script as it was.
ScriptError applyScriptText(std::string_view text, EngineScript& script);

}  // namespace qvtest
