// The Vellard start: a real "QuorvantaVellard" service of the test prefix, registered here for the
// kit's qvvell.exe, started through the real service manager; and the program path for platforms
// without services, which the NT family that Wine reports never takes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ProgramFolder.h"
#include "SystemHandles.h"
#include "UiTest.h"
#include "VellardProgram.h"
#include "VellardService.h"
#include "FinishingBed.h"

namespace {

using finishingtest::Wizard;

using qvsupport::kVellardServiceName;
using qvsupport::RemoveVellardService;
using qvsupport::VellardState;
using qvsupport::WaitForVellardState;

const char* const ServiceError =
    "Setup was unable to start the Quorvanta Vellard Service.\n\r\n\rClick OK to continue.";
const char* const ProcessError =
    "Setup was unable to start the Quorvanta Vellard.\n\r\n\rClick OK to continue.";

// qvvell.exe beside the test program, put there by the build.
std::string VellardProgram() { return qvsupport::ProgramFolder() + "\\vellard\\qvvell.exe"; }

qv::TServiceHandle Manager() {
    return qv::TServiceHandle(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

void RegisterService() {
    qv::TServiceHandle manager = Manager();
    ASSERT_TRUE(manager);
    std::string binary = "\"";
    binary.append(VellardProgram()).append("\"");
    qv::TServiceHandle service(CreateServiceA(manager.Get(), kVellardServiceName, "Quorvanta Vellard",
                                              SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                              SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, binary.c_str(),
                                              nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(service) << GetLastError();
}

void StartServiceHere() {
    qv::TServiceHandle manager = Manager();
    qv::TServiceHandle service(OpenServiceA(manager.Get(), kVellardServiceName, SERVICE_START));
    ASSERT_TRUE(service);
    ASSERT_TRUE(StartServiceA(service.Get(), 0, nullptr)) << GetLastError();
    ASSERT_TRUE(WaitForVellardState(SERVICE_RUNNING));
}

DWORD HandleCount() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

class VellardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wizard();
        ASSERT_TRUE(finishingtest::FileExists(VellardProgram())) << VellardProgram();
        ASSERT_TRUE(RemoveVellardService());
    }
    void TearDown() override { EXPECT_TRUE(RemoveVellardService()); }

    std::vector<uitest::TDialogRecord> Start() {
        uitest::TDialogAnswerer watcher;
        Wizard().StartVellard();
        return watcher.Finish();
    }
};

TEST_F(VellardServiceTest, StartsTheRegisteredService) {
    RegisterService();
    ASSERT_EQ(static_cast<DWORD>(SERVICE_STOPPED), VellardState());
    EXPECT_TRUE(Start().empty());
    EXPECT_TRUE(WaitForVellardState(SERVICE_RUNNING));
}

TEST_F(VellardServiceTest, AlreadyRunningShowsNothing) {
    RegisterService();
    StartServiceHere();
    EXPECT_TRUE(Start().empty());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), VellardState());
}

TEST_F(VellardServiceTest, NotInstalledShowsTheServiceErrorOnce) {
    finishingtest::ExpectOneError(Start(), ServiceError);
}

// A service whose program cannot run fails to start with another code than "already running".
TEST_F(VellardServiceTest, FailedStartShowsTheServiceErrorOnce) {
    qv::TServiceHandle manager = Manager();
    qv::TServiceHandle service(
        CreateServiceA(manager.Get(), kVellardServiceName, "Quorvanta Vellard", SERVICE_ALL_ACCESS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                       "C:\\missing\\qvvell.exe", nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(service);
    service.Reset();
    finishingtest::ExpectOneError(Start(), ServiceError);
}

// The service is gone once deleted only when no handle to it is left open; the process keeps no
// further handles after many starts, with the service running, missing or stopped.
TEST_F(VellardServiceTest, HandlesAreClosed) {
    RegisterService();
    EXPECT_TRUE(Start().empty());
    ASSERT_TRUE(WaitForVellardState(SERVICE_RUNNING));
    ASSERT_TRUE(RemoveVellardService());

    RegisterService();
    StartServiceHere();
    Wizard().StartVellard();
    const DWORD running = HandleCount();
    for (int i = 0; i < 50; ++i) Wizard().StartVellard();
    EXPECT_LE(HandleCount(), running + 2);
    ASSERT_TRUE(RemoveVellardService());

    finishingtest::ExpectOneError(Start(), ServiceError);
    const DWORD missing = HandleCount();
    for (int i = 0; i < 5; ++i) finishingtest::ExpectOneError(Start(), ServiceError);
    EXPECT_LE(HandleCount(), missing + 2);
}

TEST(VellardProgramPathTest, DestinationBackslashAndProgram) {
    struct TCase {
        std::string Dest, Path;
    };
    const TCase cases[] = {
        {"C:\\Quorvanta", "C:\\Quorvanta\\bin\\qvvell.exe"},
        {"C:\\", "C:\\\\bin\\qvvell.exe"},
        {"C:\\Program Files\\Quorvanta Server\\", "C:\\Program Files\\Quorvanta Server\\\\bin\\qvvell.exe"},
        {"D:\\My Programs\\Quorvanta", "D:\\My Programs\\Quorvanta\\bin\\qvvell.exe"},
        {"", "\\bin\\qvvell.exe"},
    };
    for (const TCase& test : cases) EXPECT_EQ(test.Path, VellardProgramPath(test.Dest)) << test.Dest;
}

// The program that the kit's qvvell.exe becomes outside the service manager has a window of this class.
HWND VellardWindow() { return FindWindowA("QuorvantaVellard", "Quorvanta Vellard"); }

// The process path, reached directly: Wine reports the NT family, so StartVellard never takes it.
TEST(VellardProgramTest, StartsTheProgramBelowADestinationWithBlanks) {
    Wizard();
    finishingtest::TTempFolder folder("vellard program");
    const std::string dest = folder.Path() + "\\Quorvanta Server";
    ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dest + "\\bin").c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(VellardProgram().c_str(), (dest + "\\bin\\qvvell.exe").c_str(), FALSE));
    ASSERT_EQ(nullptr, VellardWindow());

    uitest::TDialogAnswerer watcher;
    StartVellardProgram(dest.c_str());
    EXPECT_TRUE(watcher.Finish().empty());

    HWND window = nullptr;
    uitest::WaitUntil([&] { return (window = VellardWindow()) != nullptr; }, 30000);
    ASSERT_NE(nullptr, window);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    qv::TKernelHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    ASSERT_TRUE(process);
    char image[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    QueryFullProcessImageNameA(process.Get(), 0, image, &size);
    EXPECT_EQ(dest + "\\bin\\qvvell.exe", std::string(image));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.Get(), 30000));
}

TEST(VellardProgramTest, MissingProgramShowsTheProcessErrorOnce) {
    Wizard();
    finishingtest::TTempFolder folder("vellard missing");
    uitest::TDialogAnswerer watcher;
    StartVellardProgram(folder.Path().c_str());
    finishingtest::ExpectOneError(watcher.Finish(), ProcessError);
}

}  // namespace
