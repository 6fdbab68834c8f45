// Starts the Quorvanta Vellard after a successful server installation: the service on the NT
// family, the program below the destination elsewhere. Nothing waits for it.
#include <string>

#include "Setupdialog.h"
#include "SystemHandles.h"
#include "VellardProgram.h"
#include "WindowsFamily.h"

namespace {

constexpr const char* ServiceError =
    "Setup was unable to start the Quorvanta Vellard Service.\n\r\n\rClick OK to continue.";
constexpr const char* ProcessError =
    "Setup was unable to start the Quorvanta Vellard.\n\r\n\rClick OK to continue.";

void ShowError(const char* text) { formlib::MessageDlg(text, formlib::TMsgDlgType::mtError, formlib::mbOK); }

void StartVellardService() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service;
    if (manager) service.Reset(OpenServiceA(manager.Get(), "QuorvantaVellard", SERVICE_START));
    if (!service) {
        ShowError(ServiceError);
    } else if (!StartServiceA(service.Get(), 0, nullptr) && GetLastError() != ERROR_SERVICE_ALREADY_RUNNING) {
        ShowError(ServiceError);
    }
    // The manager is closed before the service, as the handles were obtained.
    manager.Reset();
    service.Reset();
}

}  // namespace

std::string VellardProgramPath(const std::string& dest) { return dest + "\\bin\\qvvell.exe"; }

void StartVellardProgram(const char* dest) {
    const std::string program = VellardProgramPath(dest);
    std::string commandLine = program;  // CreateProcessA may write into its command line

    STARTUPINFOA startup{};
    startup.cb = sizeof(STARTUPINFOA);  // 68 bytes in the 32-bit program
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNA;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, dest, &startup, &process)) {
        ShowError(ProcessError);
        return;
    }
    qv::TKernelHandle processHandle(process.hProcess);
    qv::TKernelHandle threadHandle(process.hThread);
    processHandle.Reset();
    threadHandle.Reset();
}

void TSetupDialogFrm::StartVellard() {
    if (IsNtFamily()) {
        StartVellardService();
    } else {
        StartVellardProgram(FDestDir.get());
    }
}
