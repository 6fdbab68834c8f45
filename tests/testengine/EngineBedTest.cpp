/*
 * Checks that execute, run with no script, returns 0 and leaves an empty NUL-terminated uninstall
 * text.
 */
#include <gtest/gtest.h>

#include "QVInstall.h"

TEST(EngineBed, ExecuteLeavesTheUninstallBufferTerminated) {
    char info[PathBufferSize] = "x";
    EXPECT_EQ(0, qvs_install_execute(0, "C:\\", "C:\\", nullptr, 0, nullptr, 0, info));
    EXPECT_STREQ("", info);
}
