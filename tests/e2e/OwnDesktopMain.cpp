// The end-to-end tests run on a Wine desktop of their own, shown on the second virtual screen, so
// that setup.exe's screen-sized backdrop covers no window of the tests that run beside them. The
// program starts itself again there with the same arguments and passes on its exit code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramFolder.h"
#include "SetupProcess.h"
#include "SystemHandles.h"

namespace {

const char kChildVariable[] = "QV_E2E_OWN_DESKTOP";
const char kDesktop[] = "qv_e2e";

int RunOnOwnDesktop() {
    qv::TRegKey key;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE,
                    nullptr, key.Receive(), nullptr);
    const char size[] = "1024x768";
    RegSetValueExA(key.Get(), kDesktop, 0, REG_SZ, reinterpret_cast<const BYTE*>(size), sizeof size);

    const std::string self = qvsupport::ProgramPath();
    std::string arguments;
    for (int i = 1; i < __argc; ++i) arguments.append(i > 1 ? " \"" : "\"").append(__argv[i]).append("\"");
    std::map<std::string, std::string> environment{{kChildVariable, "1"}};
    if (const char* second = std::getenv("QV_DISPLAY_800X600")) environment["DISPLAY"] = second;
    e2e::TSetupProcess child(self, environment, arguments, kDesktop);
    long code = child.WaitForExit(1150000);  // ends before the test's own time limit
    return code < 0 ? 1 : static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(kChildVariable) == nullptr) return RunOnOwnDesktop();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
