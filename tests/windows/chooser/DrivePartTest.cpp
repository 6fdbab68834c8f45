/*
 * Feeds DrivePart a table of paths and compares its result with the expected prefix. When the
 * second character is a colon, the result is the first two characters. A path that starts with two
 * backslashes keeps everything up to the backslash that follows the share name. Anything else
 * gives an empty string. For example, "\\\\\\x\\y" yields "\\\\\\x": the server name is empty and
 * x is the share.
 */
#include <gtest/gtest.h>

#include <string>

#include "DrivePart.h"

namespace {

struct DrivePartCase {
    std::string path;
    std::string drivePart;
};

class DrivePartTest : public testing::TestWithParam<DrivePartCase> {};

TEST_P(DrivePartTest, TakesTheDriveOrServerAndSharePart) {
    // The path is streamed into the failure message so a failing case can be told apart from the
    // others.
    EXPECT_EQ(DrivePart(GetParam().path), GetParam().drivePart) << "path: " << GetParam().path;
}

// "ab:c" and "C" give nothing because their colon is not at index 1, and "\\x\\\\y" gives nothing
// because it starts with a single backslash.
INSTANTIATE_TEST_SUITE_P(
    Paths, DrivePartTest,
    testing::Values(DrivePartCase{"C:\\Quorvanta", "C:"}, DrivePartCase{"c:\\", "c:"},
                    DrivePartCase{"D:", "D:"}, DrivePartCase{"E:relative\\dir", "E:"},
                    // Only the position of the colon counts, not whether a letter stands before it.
                    DrivePartCase{"1:\\x", "1:"}, DrivePartCase{"\\:x", "\\:"},
                    DrivePartCase{"\\\\server\\share\\x", "\\\\server\\share"},
                    DrivePartCase{"\\\\server\\share\\x\\y", "\\\\server\\share"},
                    DrivePartCase{"\\\\server\\share\\", "\\\\server\\share"},
                    DrivePartCase{"\\\\server\\share", "\\\\server\\share"},
                    DrivePartCase{"\\\\server", "\\\\server"}, DrivePartCase{"\\\\", "\\\\"},
                    DrivePartCase{"\\\\\\x\\y", "\\\\\\x"}, DrivePartCase{"", ""}, DrivePartCase{"C", ""},
                    DrivePartCase{"\\", ""}, DrivePartCase{"\\Program Files", ""},
                    DrivePartCase{"Quorvanta\\bin", ""}, DrivePartCase{"\\x\\\\y", ""},
                    DrivePartCase{"ab:c", ""}));

}  // namespace
