// The engine on a drive of 2 MB: what the files take on the disk decides whether they fit.
#include <gtest/gtest.h>

#include "EngineTestKit.h"
#include "SmallDrive.h"

using namespace enginetest;

namespace {

constexpr std::uint32_t DriveKilobytes = 2048;

std::string SystemText(DWORD error) {
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  0, text, sizeof(text), nullptr);
    return std::string(text, length);
}

class EngineOnASmallDrive : public ::testing::Test {
protected:
    TSmallDrive drive{DriveKilobytes};
    TScratchFolder kit;
    std::string client = kit / "payload\\1002";
    std::string destination;
    std::uint64_t unit = 0;  // the drive's allocation unit
    std::uint64_t room = 0;  // the free bytes of the empty drive
    TCallbackRecorder recorder;
    char uninstallInfo[PathBufferSize] = {};

    void SetUp() override {
        if (!drive.Missing().empty()) GTEST_SKIP() << "no small drive for this test: " << drive.Missing();
        destination = drive.Root() + "Quorvanta";
        for (const char* folder : {"payload", "payload\\1002", "payload\\1011"})
            ASSERT_TRUE(CreateDirectoryA((kit / folder).c_str(), nullptr));
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        ASSERT_TRUE(GetDiskFreeSpaceA(drive.Root().c_str(), &sectorsPerCluster, &bytesPerSector,
                                      &freeClusters, &clusters));
        unit = std::uint64_t{sectorsPerCluster} * bytesPerSector;
        room = FreeBytes();
        ASSERT_GT(unit, 1u);
        ASSERT_GT(room, 64 * unit);
    }

    std::uint64_t FreeBytes() const {
        ULARGE_INTEGER available{};
        GetDiskFreeSpaceExA(drive.Root().c_str(), &available, nullptr, nullptr);
        return available.QuadPart;
    }

    void MakeClientFiles(std::uint64_t count, std::uint64_t size) {
        RemoveTree(client);
        CreateDirectoryA(client.c_str(), nullptr);
        for (std::uint64_t i = 0; i < count; ++i)
            WriteFileBytes(client + "\\f" + std::to_string(i) + ".dat", std::string(size, 'q'));
    }

    std::int32_t Precheck() {
        return qvs_install_precheck(MakeOptions({1002, 1011}), kit.Path().c_str(), destination.c_str());
    }

    std::int32_t Execute() {
        recorder.Statuses.clear();
        recorder.Errors.clear();
        return recorder.Execute(MakeOptions({1002, 1011}), kit.Path(), destination, uninstallInfo);
    }
};

}  // namespace

// Whether the files fit is decided by the room they take, not by their bytes: the precheck and the run
// refuse what would not fit before writing, and what they accept is installed without a problem.
TEST_F(EngineOnASmallDrive, FilesTakeTheirRoomInWholeAllocationUnits) {
    struct TCase {
        const char* What;
        std::uint64_t Count;
        std::uint64_t Size;
        std::int32_t Expected;
    };
    const std::uint64_t units = room / unit;
    const TCase cases[] = {
        {"small files whose bytes fit, but not their units", units + units / 8, unit / 6, 19},
        {"small files that fit in whole units", units / 2, unit / 6, 0},
        {"a file that leaves one unit, for the log", 1, room - unit, 0},
        {"a file that leaves no room for the log", 1, room - unit + 1, 19},
        {"empty files, which take no unit of data", units * 2, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        MakeClientFiles(c.Count, c.Size);
        ASSERT_LT(c.Count * c.Size, room);
        EXPECT_EQ(c.Expected, Precheck());
        EXPECT_EQ(c.Expected, Execute());
        EXPECT_TRUE(recorder.Errors.empty());
        if (c.Expected == 0) {
            EXPECT_EQ(c.Count, qvsupport::FilesBelow(destination).size() - 1);  // and the log
        } else {
            EXPECT_FALSE(Exists(destination));
            EXPECT_EQ(room, FreeBytes());
        }
        RemoveTree(destination);
    }
}

// The files of an earlier installation into the same folder stay until the run is committed, so the
// new copies need their own room.
TEST_F(EngineOnASmallDrive, FilesItReplacesLeaveNoRoomForTheirNewCopies) {
    MakeClientFiles(1, room * 3 / 5);
    ASSERT_EQ(0, Precheck());
    ASSERT_EQ(0, Execute());
    std::map<std::string, std::string> installed = Snapshot(destination);
    std::uint64_t left = FreeBytes();

    EXPECT_EQ(19, Precheck());
    EXPECT_EQ(19, Execute());
    EXPECT_TRUE(recorder.Errors.empty());
    EXPECT_EQ(installed, Snapshot(destination));
    EXPECT_EQ(left, FreeBytes());
}

// The drive fills after the checks: the failed write names the file and says why, in the system's words.
TEST_F(EngineOnASmallDrive, AWriteThatFindsTheDriveFullSaysSo) {
    MakeClientFiles(4, room / 8);
    std::string filler = drive.Root() + "filler.bin";
    recorder.OnStatus = [&](const TCallbackRecorder::TStatus& status) {
        if (status.Text.rfind("Copying ", 0) == 0 && !Exists(filler))
            WriteFileBytes(filler, std::string(FreeBytes() - unit, 'f'));
        return StatusGoOn;
    };
    recorder.OnError = [](const TCallbackRecorder::TError&) { return ErrorStop; };
    ASSERT_EQ(0, Precheck());
    EXPECT_EQ(47, Execute());

    ASSERT_EQ(1u, recorder.Errors.size());
    const TCallbackRecorder::TError& error = recorder.Errors[0];
    EXPECT_EQ(23, error.Code);
    std::size_t cut = error.Detail.find("\n\r");
    ASSERT_NE(std::string::npos, cut) << error.Detail;
    // The system's text, without the line break it ends in.
    std::string reason = error.Detail.substr(cut + 2);
    std::string system = SystemText(ERROR_DISK_FULL);
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(reason, system.substr(0, reason.size()));
    EXPECT_EQ(std::string::npos, system.find_first_not_of("\r\n ", reason.size())) << system;
    std::string target = error.Detail.substr(0, cut);
    EXPECT_EQ(Lowered(destination + "\\"), Lowered(target.substr(0, destination.size() + 1)));
    EXPECT_TRUE(Exists(client + "\\" + target.substr(destination.size() + 1))) << target;
    // The stop leaves the drive as it was before the run.
    EXPECT_EQ(std::vector<std::string>{"filler.bin"}, qvsupport::FilesBelow(drive.Root()));
    EXPECT_FALSE(Exists(destination));
}
