// The common ground of the end-to-end tests: a clean system before and after each test, and the
// steps that many tests take on the component page.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFolder.h"
#include "SetupSession.h"
#include "SystemEntries.h"

namespace e2e {

// Every option code whose files a full installation puts into the destination (1011 always).
inline const std::vector<int> kAllPayloads{1011, 1001, 1002, 1003, 1007, 1015, 1013, 1014};

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveProductEntries(); }
    void TearDown() override { RemoveProductEntries(); }
};

// Types the destination into the path field of the component page.
inline void SetDestination(TSetupSession& setup, const std::string& destination) {
    HWND path = setup.Control("ComponentDestPath");
    TypeText(path, destination);
    Settle(path);
}

// The control that has the keyboard focus in the setup process.
inline HWND FocusOf(TSetupSession& setup) { return uitest::ThreadFocus(setup.Wizard()); }

}  // namespace e2e
