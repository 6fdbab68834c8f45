// The drive-type check on the drives of the test prefix: C: and E: fixed, A: a floppy drive without
// a medium, D: CD-ROM, N: network, R: RAM disk, Q: a letter without a root directory.
#include <gtest/gtest.h>

#include <string>

#include "ChooserBed.h"
#include "SetupDirBox.h"

namespace choosertest {
namespace {

const std::string NetworkMessage = "Installing to a network device is not supported.";
const std::string CdromMessage = "Installing to a CDROM device is not supported.";
const std::string RamdiskMessage = "Installing to a RAMDISK device is not supported.";

struct DriveCase {
    std::string drive;
    bool accepted;
    std::string message;  // empty: refused or accepted without a message
};

class DriveTypeTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveTypeTest, AcceptsRemovableAndFixedAndShowsTheRefusalMessage) {
    const DriveCase& c = GetParam();
    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    EXPECT_EQ(SetupDirFrm->CheckDriveType(c.drive, true), c.accepted);
    const auto seen = watcher.Finish();
    ExpectRefusalMessage(seen, c.message);
}

TEST_P(DriveTypeTest, ShowsNothingWhenMessagesAreOff) {
    const DriveCase& c = GetParam();
    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    EXPECT_EQ(SetupDirFrm->CheckDriveType(c.drive, false), c.accepted);
    EXPECT_TRUE(watcher.Finish().empty());
}

INSTANTIATE_TEST_SUITE_P(TestPrefixDrives, DriveTypeTest,
                         testing::Values(DriveCase{"C:", true, ""}, DriveCase{"E:", true, ""},
                                         DriveCase{"e:", true, ""}, DriveCase{"A:", true, ""},
                                         DriveCase{"D:", false, CdromMessage},
                                         DriveCase{"N:", false, NetworkMessage},
                                         DriveCase{"R:", false, RamdiskMessage}, DriveCase{"Q:", false, ""},
                                         // A share that does not exist has no root directory.
                                         DriveCase{"\\\\qvserver\\noshare", false, ""}));

// An empty drive text tests the root of the drive of the current directory.
TEST(DriveTypeCurrentDrive, EmptyDriveTextTestsTheCurrentDrive) {
    char saved[MAX_PATH] = {};
    ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, saved), 0u);

    ASSERT_TRUE(::SetCurrentDirectoryA("D:\\"));
    uitest::TDialogAnswerer onCdrom({}, AnswerOk, uitest::TWatch::MessageDialogs);
    EXPECT_FALSE(SetupDirFrm->CheckDriveType("", true));
    const auto seen = onCdrom.Finish();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, CdromMessage);

    ASSERT_TRUE(::SetCurrentDirectoryA("E:\\alpha"));
    uitest::TDialogAnswerer onFixed({}, AnswerOk, uitest::TWatch::MessageDialogs);
    EXPECT_TRUE(SetupDirFrm->CheckDriveType("", true));
    EXPECT_TRUE(onFixed.Finish().empty());

    ASSERT_TRUE(::SetCurrentDirectoryA(saved));
}

}  // namespace
}  // namespace choosertest
