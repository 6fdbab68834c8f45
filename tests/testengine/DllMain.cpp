// Loading the DLL takes the script and the record file from the environment, so that a program
// started as a separate process (setup.exe in the end-to-end tests) runs against a script.
#include <windows.h>

#include <optional>
#include <string>

#include "EngineState.h"
#include "TestEngineControl.h"

namespace {

std::optional<std::string> environmentValue(const char* name) {
    char value[MAX_PATH * 2];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) return std::nullopt;
    return std::string(value, length);
}

// A bad script refuses the load: the program must not run against half a script.
bool loadFromEnvironment() {
    if (auto record = environmentValue("QVTEST_RECORD")) qvtest_set_record_file(record->c_str());
    auto script = environmentValue("QVTEST_SCRIPT");
    if (!script || qvtest_load_script_file(script->c_str()) == 0) return true;
    std::string line = std::string("script_error(") + qvtest_script_error_text() + ")";
    qvtest::engineState().recorder.appendLine(line);
    OutputDebugStringA(line.c_str());
    return false;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return loadFromEnvironment() ? TRUE : FALSE;
    return TRUE;
}
