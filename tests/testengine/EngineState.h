// The test engine's one state: its script, its records and the test's hook.
#pragma once

#include <string>

#include "EngineRecords.h"
#include "EngineScript.h"
#include "TestEngineControl.h"

namespace qvtest {

struct EngineState {
    EngineScript script;
    Recorder recorder;
    QvtestHook hook = nullptr;
    void* hookUser = nullptr;
    std::string scriptError;
};

EngineState& engineState();

}  // namespace qvtest
