/*
 * Registers a gtest global environment that builds the program's forms once on the UI thread
 * before any test runs, and releases them after the last test. It also records that thread's id,
 * so helper threads can ask which window has the UI thread's focus. ExpectRefusalMessage checks
 * the dialogs a watcher recorded against one expected error message.
 */
#include "ChooserBed.h"

#include <gtest/gtest.h>

#include "SetupProgram.h"

namespace choosertest {

namespace {

// Zero until the environment's SetUp runs on the UI thread, so UiFocus only gives a useful answer
// once the tests have started.
DWORD uiThreadId = 0;

// The program as start-up makes it, up to its message loop, for the whole run.
class ChooserEnvironment : public testing::Environment {
public:
    void SetUp() override {
        uiThreadId = ::GetCurrentThreadId();
        program_ = std::make_unique<TSetupProgram>();
        program_->CreateForms();
    }
    void TearDown() override { program_.reset(); }

private:
    std::unique_ptr<TSetupProgram> program_;
};

// Registration happens during static initialisation, before main runs, and gtest owns and deletes
// the environment object; the variable exists only to force that call.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ChooserEnvironment);

}  // namespace

HWND UiFocus() { return uitest::ThreadFocus(uiThreadId); }

void ExpectRefusalMessage(const std::vector<uitest::TDialogRecord>& seen, const std::string& message) {
    if (message.empty()) {
        // The streamed text runs only when the expectation fails, which means seen is non-empty,
        // so front() is valid there.
        EXPECT_TRUE(seen.empty()) << "unexpected message: " << seen.front().text;
        return;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, message);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].dialogType, 2);
    EXPECT_EQ(seen[0].ButtonNames(), std::vector<std::string>{"OK"});
}

}  // namespace choosertest
