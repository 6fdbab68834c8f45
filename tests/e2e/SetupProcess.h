// A setup.exe started as a separate process, as a person starts it from the kit folder.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "SystemHandles.h"

namespace e2e {

class TSetupProcess {
public:
    // Starts the program with the test's environment plus the given variables (an empty value removes
    // one). The working directory is the program's own folder. A desktop name starts it on that
    // desktop (Wine makes a named desktop a virtual screen of its own).
    explicit TSetupProcess(const std::string& program,
                           const std::map<std::string, std::string>& environment = {},
                           const std::string& arguments = "", const std::string& desktop = "");
    ~TSetupProcess();  // kills the process when it still runs
    TSetupProcess(const TSetupProcess&) = delete;
    TSetupProcess& operator=(const TSetupProcess&) = delete;

    DWORD Id() const { return id_; }
    // Waits until the program waits for input with nothing left to handle (painting included).
    void WaitForIdle(DWORD timeoutMs) const { WaitForInputIdle(process_.Get(), timeoutMs); }
    bool Running() const;
    // The exit code once the process ended within the timeout; otherwise the process is killed and
    // -1 returned.
    long WaitForExit(DWORD timeoutMs);
    void Kill();

private:
    qv::TKernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace e2e
