/*
 * Installs the product with every component and checks the Vellard service registration, how a
 * running service is stopped and restarted across installs, and what the uninstaller removes or
 * refuses. SetUp and TearDown both remove the service. TearDown also deletes the start menu folder
 * and the uninstall key, so no test sees another's leftovers. Install runs qvs_install_execute,
 * which fills uninstallInfo with the path that is later passed to qvuninst.exe.
 * EngineStubbornVellard registers and starts a service that ignores stop requests.
 * EngineRunningVellard is parameterized over the folder of a second install.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestKit.h"
#include "StubbornVellard.h"
#include "SystemHandles.h"

using namespace enginetest;

namespace {

// Setup creates this key under HKEY_LOCAL_MACHINE, and the uninstaller must delete it. TearDown
// deletes it whatever the outcome.
const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";

class EngineServiceAndUninstall : public ::testing::Test {
protected:
    TScratchFolder scratch;
    std::string source = ProgramFolder();
    std::string destination = scratch / "Quorvanta Database";
    // Receives the path of the install log written by the run. The uninstall test reads this log,
    // appends entries to it and hands its path to qvuninst.exe.
    char uninstallInfo[PathBufferSize] = {};
    const std::vector<std::int32_t> everything{std::begin(AllCodes), std::end(AllCodes)};

    void SetUp() override { RemoveVellardService(); }
    void TearDown() override {
        RemoveVellardService();
        RemoveTree(CommonProgramsFolder() + "\\Quorvanta");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey);
    }

    std::int32_t Install(const std::string& dest) {
        return qvs_install_execute(MakeOptions(everything), source.c_str(), dest.c_str(), nullptr, 0, nullptr,
                                   0, uninstallInfo);
    }
};

// The manager handle is connect-only and is released when the function returns. If the service
// cannot be opened, OpenServiceA yields null, which callers test through the handle's truth value.
qv::TServiceHandle OpenVellard(DWORD access) {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    return qv::TServiceHandle(OpenServiceA(manager.Get(), kVellardServiceName, access));
}

// As setup starts it after a successful run.
void StartVellard() {
    qv::TServiceHandle service = OpenVellard(SERVICE_START | SERVICE_QUERY_STATUS);
    ASSERT_TRUE(service);
    ASSERT_TRUE(StartServiceA(service.Get(), 0, nullptr)) << GetLastError();
    ASSERT_TRUE(WaitForVellardState(SERVICE_RUNNING));
}

// The program file of the Vellard's process once the service runs (lower case), empty when it does not.
std::string RunningVellardImage() {
    // If the service never reaches SERVICE_RUNNING, the result is empty, as it is when the process
    // ID, the process or its image name cannot be had. Callers compare the result against lowered
    // paths.
    qv::TServiceHandle service = OpenVellard(SERVICE_QUERY_STATUS);
    if (!service || !WaitForVellardState(SERVICE_RUNNING)) return {};
    SERVICE_STATUS_PROCESS status = {};
    DWORD needed = 0;
    if (!QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                              sizeof(status), &needed))
        return {};
    qv::TKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, status.dwProcessId));
    char image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!process || !QueryFullProcessImageNameA(process.Get(), 0, image, &size)) return {};
    return Lowered(image);
}

// Names one instantiation and gives the service state expected when the first "Copying " status
// arrives during the second install.
struct TSecondInstall {
    const char* Name;
    const char* Folder;  // below the scratch folder; the first install's folder when empty
    DWORD StateWhileCopying;
};

// Registered for the test service that takes no stop request, running; ended when the test ends.
class EngineStubbornVellard : public EngineServiceAndUninstall {
protected:
    // A manual-reset event with the name the stub service waits on. Setting it in TearDown ends
    // the service, since a stop request would not.
    qv::TKernelHandle end{CreateEventA(nullptr, TRUE, FALSE, StubbornVellardEndEvent)};
    // Quoted as the service manager stores it, so it can be compared directly with
    // ServiceBinaryPath().
    std::string stubborn = "\"" + source + "\\stubborn_vellard.exe\"";

    // The base SetUp runs first and removes any old registration. The stub is then registered for
    // demand start under the real service name and started.
    void SetUp() override {
        EngineServiceAndUninstall::SetUp();
        ASSERT_TRUE(end);
        qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
        qv::TServiceHandle service(
            CreateServiceA(manager.Get(), kVellardServiceName, "Quorvanta Vellard", SERVICE_ALL_ACCESS,
                           SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                           stubborn.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(service) << GetLastError();
        StartVellard();
    }
    void TearDown() override {
        SetEvent(end.Get());
        // The stop is awaited only while the service is still registered (a nonzero state), before
        // the base TearDown deletes it.
        if (VellardState() != 0) WaitForVellardState(SERVICE_STOPPED);
        EngineServiceAndUninstall::TearDown();
    }
};

class EngineRunningVellard : public EngineServiceAndUninstall,
                             public ::testing::WithParamInterface<TSecondInstall> {};

}  // namespace

TEST_F(EngineServiceAndUninstall, TheServiceIsRegisteredAndTheServiceManagerRunsIt) {
    ASSERT_EQ(0, Install(destination));
    // The registered binary path is the installed qvvell.exe in quotes. Starting and stopping
    // through the service manager shows that the program really runs as a service.
    EXPECT_EQ("\"" + destination + "\\bin\\qvvell.exe\"", ServiceBinaryPath());

    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(OpenServiceA(manager.Get(), kVellardServiceName,
                                            SERVICE_START | SERVICE_STOP | SERVICE_QUERY_STATUS));
    ASSERT_TRUE(service);
    ASSERT_TRUE(StartServiceA(service.Get(), 0, nullptr)) << GetLastError();
    EXPECT_TRUE(WaitForVellardState(SERVICE_RUNNING));
    SERVICE_STATUS status;
    ASSERT_TRUE(ControlService(service.Get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_TRUE(WaitForVellardState(SERVICE_STOPPED));
}

TEST_F(EngineServiceAndUninstall, ASecondInstallUpdatesTheService) {
    ASSERT_EQ(0, Install(destination));
    std::string other = scratch / "Elsewhere";
    ASSERT_EQ(0, Install(other));
    // Installing into a second folder moves the registration to that folder's qvvell.exe.
    EXPECT_EQ("\"" + other + "\\bin\\qvvell.exe\"", ServiceBinaryPath());
}

TEST_F(EngineServiceAndUninstall, TheUninstallerRemovesWhatWasInstalledAndNothingElse) {
    ASSERT_EQ(0, Install(destination));
    // What setup adds after the engine: the shortcuts and the uninstall entry.
    std::string menu = CommonProgramsFolder() + "\\Quorvanta";
    // Adds what setup itself creates after the engine: the menu folder with its shortcuts and the
    // uninstall key. The uninstaller must remove these as well.
    CreateDirectoryA(menu.c_str(), nullptr);
    CreateDirectoryA((menu + "\\Documentation").c_str(), nullptr);
    WriteFileBytes(menu + "\\Release Notes.lnk", "link");
    WriteFileBytes(menu + "\\Documentation\\Quorvanta Help.lnk", "link");
    qv::TRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, key.Receive(), nullptr));
    key.Reset();
    WriteFileBytes(scratch / "outside.txt", "not the product's");
    // A file inside the destination that the log does not list must survive the uninstall.
    WriteFileBytes(destination + "\\bin\\mydata.qdb", "the person's own database");
    // A log entry that points outside the destination must be ignored.
    std::string log = ReadFileBytes(uninstallInfo) + "File=..\\outside.txt\r\nFile=C:\\outside.txt\r\n";
    WriteFileBytes(uninstallInfo, log);

    std::string command = "\"" + source + "\\qvuninst.exe\" \"" + uninstallInfo + "\"";
    ASSERT_EQ(0u, RunAndWait(command));

    EXPECT_EQ("", ServiceBinaryPath());
    EXPECT_FALSE(Exists(menu));
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ, key.Receive()));
    EXPECT_TRUE(Exists(scratch / "outside.txt"));
    // Only the person's database may remain. Since examples is gone, emptied folders are removed
    // too.
    std::map<std::string, std::string> left = Snapshot(destination);
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("bin\\mydata.qdb", left.begin()->first);
    EXPECT_FALSE(Exists(destination + "\\examples"));
}

TEST_F(EngineServiceAndUninstall, TheUninstallerRefusesAFileThatIsNoInstallLog) {
    // Exit code 1 comes for a file named like the log but not written by an install, and for an
    // arbitrary file. Exit code 2 comes with no argument. In every case outside.txt is left in
    // place.
    WriteFileBytes(scratch / "qvinstall.log", "File=outside.txt\r\n");
    WriteFileBytes(scratch / "outside.txt", "kept");
    EXPECT_EQ(1u, RunAndWait("\"" + source + "\\qvuninst.exe\" \"" + (scratch / "qvinstall.log") + "\""));
    EXPECT_EQ(1u, RunAndWait("\"" + source + "\\qvuninst.exe\" \"" + (scratch / "outside.txt") + "\""));
    EXPECT_EQ(2u, RunAndWait("\"" + source + "\\qvuninst.exe\""));
    EXPECT_TRUE(Exists(scratch / "outside.txt"));
}

// The running Vellard is stopped before its program or registration changes, so that setup's start after
// the run starts the new program; a stopped run starts the old one again.
TEST_P(EngineRunningVellard, IsStoppedForTheNewProgramAndStartedAgainAfterAStop) {
    ASSERT_EQ(0, Install(destination));
    StartVellard();
    std::string oldProgram = destination + "\\bin\\qvvell.exe";
    ASSERT_EQ(Lowered(oldProgram), RunningVellardImage());
    std::string second = *GetParam().Folder ? scratch / GetParam().Folder : destination;

    TCallbackRecorder stopped;
    // The run is stopped once the status reaches 100 percent. The result is ResultEndProgram, with
    // the old registration in place and the old program running again.
    stopped.OnStatus = [](const TCallbackRecorder::TStatus& status) {
        return status.Percent >= 100 ? StatusStop : StatusGoOn;
    };
    EXPECT_EQ(ResultEndProgram, stopped.Execute(MakeOptions(everything), source, second, uninstallInfo));
    EXPECT_EQ("\"" + oldProgram + "\"", ServiceBinaryPath());
    EXPECT_EQ(Lowered(oldProgram), RunningVellardImage());

    TCallbackRecorder completed;
    DWORD stateWhileCopying = 0;
    completed.OnStatus = [&](const TCallbackRecorder::TStatus& status) {
        // Samples the service state once, at the first "Copying " status. Every SERVICE_* state is
        // nonzero, so zero means nothing has been sampled yet.
        if (!stateWhileCopying && status.Text.rfind("Copying ", 0) == 0) stateWhileCopying = VellardState();
        return StatusGoOn;
    };
    EXPECT_EQ(0, completed.Execute(MakeOptions(everything), source, second, uninstallInfo));
    EXPECT_EQ(GetParam().StateWhileCopying, stateWhileCopying);
    // The renames are read first and then discarded for paths under the scratch folder, so nothing
    // acts on them at the next boot. None of them may touch qvvell, so the service program is
    // replaced in place and never left for a restart.
    std::vector<std::string> renames = DelayedRenames();
    ForgetDelayedRenames(scratch.Path());
    EXPECT_TRUE(completed.Errors.empty());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_STOPPED), VellardState());
    for (const std::string& rename : renames)
        EXPECT_EQ(std::string::npos, Lowered(rename).find("qvvell")) << rename;
    StartVellard();
    // A start after the completed run executes the program in the second folder.
    EXPECT_EQ(Lowered(second + "\\bin\\qvvell.exe"), RunningVellardImage());
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineRunningVellard,
                         ::testing::Values(TSecondInstall{"IntoTheSameFolder", "", SERVICE_STOPPED},
                                           TSecondInstall{"IntoAnotherFolder", "Elsewhere", SERVICE_RUNNING}),
                         [](const ::testing::TestParamInfo<TSecondInstall>& info) {
                             return info.param.Name;
                         });

// Retry asks the service to stop again; Stop leaves its entry as it was; Ignore goes on with the
// registration and tells that the old program runs until the restart, so setup shows the restart notice
// instead of a start that would do nothing.
TEST_F(EngineStubbornVellard, ThatDoesNotStopIsAskedAboutAndIgnoringItNeedsARestart) {
    TCallbackRecorder stopped;
    // The first error is answered with Retry and the second with Stop, so exactly two code-25
    // errors are recorded. The stubborn service keeps its registration and keeps running.
    stopped.OnError = [&](const TCallbackRecorder::TError&) {
        return stopped.Errors.size() == 1 ? ErrorRetry : ErrorStop;
    };
    EXPECT_EQ(ResultEndProgram, stopped.Execute(MakeOptions(everything), source, destination, uninstallInfo));
    ASSERT_EQ(2u, stopped.Errors.size());
    for (const TCallbackRecorder::TError& error : stopped.Errors) {
        EXPECT_EQ(25, error.Code);
        EXPECT_EQ("QuorvantaVellard is running and does not stop.", error.Detail);
    }
    EXPECT_EQ(stubborn, ServiceBinaryPath());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), VellardState());

    TCallbackRecorder ignored;
    // With no OnError set, the same error 25 comes first and is followed by
    // ResultFileInUseRestart. The run returns 0 and re-registers the service to the new program
    // while the old one keeps running.
    EXPECT_EQ(0, ignored.Execute(MakeOptions(everything), source, destination, uninstallInfo));
    ASSERT_EQ(2u, ignored.Errors.size());
    EXPECT_EQ(25, ignored.Errors[0].Code);
    EXPECT_EQ(ResultFileInUseRestart, ignored.Errors[1].Code);
    EXPECT_EQ("\"" + destination + "\\bin\\qvvell.exe\"", ServiceBinaryPath());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), VellardState());
}
