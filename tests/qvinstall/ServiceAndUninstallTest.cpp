#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestKit.h"
#include "SystemHandles.h"

using namespace enginetest;

namespace {

const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";

class EngineServiceAndUninstall : public ::testing::Test {
protected:
    TScratchFolder scratch;
    std::string source = ProgramFolder();
    std::string destination = scratch / "Quorvanta Database";
    char uninstallInfo[PathBufferSize] = {};

    void SetUp() override { DeleteService(); }
    void TearDown() override {
        DeleteService();
        RemoveTree(CommonProgramsFolder() + "\\Quorvanta");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey);
    }

    std::int32_t Install(const std::string& dest) {
        return qvs_install_execute(MakeOptions({1001, 1002, 1003, 1007, 1015, 1013, 1014, 1011}),
                                   source.c_str(), dest.c_str(), nullptr, 0, nullptr, 0, uninstallInfo);
    }
};

}  // namespace

TEST_F(EngineServiceAndUninstall, TheServiceIsRegisteredAndTheServiceManagerRunsIt) {
    ASSERT_EQ(0, Install(destination));
    EXPECT_EQ("\"" + destination + "\\bin\\qvvell.exe\"", ServiceBinaryPath());

    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), ServiceName, SERVICE_START | SERVICE_STOP | SERVICE_QUERY_STATUS));
    ASSERT_TRUE(service);
    ASSERT_TRUE(StartServiceA(service.Get(), 0, nullptr)) << GetLastError();
    EXPECT_TRUE(WaitForServiceState(service.Get(), SERVICE_RUNNING));
    SERVICE_STATUS status;
    ASSERT_TRUE(ControlService(service.Get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_TRUE(WaitForServiceState(service.Get(), SERVICE_STOPPED));
}

TEST_F(EngineServiceAndUninstall, ASecondInstallUpdatesTheService) {
    ASSERT_EQ(0, Install(destination));
    std::string other = scratch / "Elsewhere";
    ASSERT_EQ(0, Install(other));
    EXPECT_EQ("\"" + other + "\\bin\\qvvell.exe\"", ServiceBinaryPath());
}

TEST_F(EngineServiceAndUninstall, TheUninstallerRemovesWhatWasInstalledAndNothingElse) {
    ASSERT_EQ(0, Install(destination));
    // What setup adds after the engine: the shortcuts and the uninstall entry.
    std::string menu = CommonProgramsFolder() + "\\Quorvanta";
    CreateDirectoryA(menu.c_str(), nullptr);
    CreateDirectoryA((menu + "\\Documentation").c_str(), nullptr);
    WriteFileBytes(menu + "\\Release Notes.lnk", "link");
    WriteFileBytes(menu + "\\Documentation\\Quorvanta Help.lnk", "link");
    qv::TRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, key.Receive(), nullptr));
    key.Reset();
    WriteFileBytes(scratch / "outside.txt", "not the product's");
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
    std::map<std::string, std::string> left = Snapshot(destination);
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("bin\\mydata.qdb", left.begin()->first);
    EXPECT_FALSE(Exists(destination + "\\examples"));
}

TEST_F(EngineServiceAndUninstall, TheUninstallerRefusesAFileThatIsNoInstallLog) {
    WriteFileBytes(scratch / "qvinstall.log", "File=outside.txt\r\n");
    WriteFileBytes(scratch / "outside.txt", "kept");
    EXPECT_EQ(1u, RunAndWait("\"" + source + "\\qvuninst.exe\" \"" + (scratch / "qvinstall.log") + "\""));
    EXPECT_EQ(1u, RunAndWait("\"" + source + "\\qvuninst.exe\" \"" + (scratch / "outside.txt") + "\""));
    EXPECT_EQ(2u, RunAndWait("\"" + source + "\\qvuninst.exe\""));
    EXPECT_TRUE(Exists(scratch / "outside.txt"));
}
