/*
 * Tests the installation engine's execute and precheck calls end to end against real folders, the
 * registry and the service manager. Each test gets a scratch folder, a destination inside it and a
 * TCallbackRecorder. It checks installed files byte for byte against the payload, the order of
 * status percentages, and the errors the callbacks saw. Tests stop runs, lock or delete source and
 * destination files, and plant the person's own files. They then check that the destination, the
 * delayed renames and the service registration are as expected. TearDown checks callback threads
 * and removes the service, so tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

#include "EngineTestKit.h"

using namespace enginetest;

namespace {

// AllCodes without 1001 and 1014. The tests treat 1001 as the component that brings
// bin\qvvell.exe.
constexpr std::initializer_list<std::int32_t> ClientCodes = {1002, 1003, 1007, 1015, 1013, 1011};

// Makes a folder the current one while it lives.
struct TCurrentFolder {
    // The previous folder is restored when the object goes, so a change of folder cannot reach
    // later tests.
    char Previous[MAX_PATH] = {};
    explicit TCurrentFolder(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, Previous);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~TCurrentFolder() { SetCurrentDirectoryA(Previous); }
};

class EngineExecute : public ::testing::Test {
protected:
    // Members are built in order, so scratch exists before destination is formed from it.
    TScratchFolder scratch;
    // The kit beside the test program. Tests that alter payload files work on a CopyOfSource
    // instead.
    std::string source = ProgramFolder();
    std::string destination = scratch / "Quorvanta";
    TCallbackRecorder recorder;
    // The 16 bytes beyond PathBufferSize let a test see that the engine wrote nothing past its
    // limit.
    char uninstallInfo[PathBufferSize + 16];

    // Filling with '#' makes any byte left unwritten visible, e.g. uninstallInfo[PathBufferSize]
    // must still be '#'.
    void SetUp() override { std::memset(uninstallInfo, '#', sizeof(uninstallInfo)); }
    void TearDown() override {
        // Every test checks that no callback arrived on another thread.
        EXPECT_EQ(0, recorder.CallsOnOtherThreads);
        // Removing the service after each test keeps a registration from one test out of
        // ServiceBinaryPath in the next.
        RemoveVellardService();
    }

    std::int32_t Execute(std::initializer_list<std::int32_t> codes, const std::string& from) {
        return recorder.Execute(MakeOptions(codes), from, destination, uninstallInfo);
    }

    // A copy of the kit's payload that a test may change.
    std::string CopyOfSource(TScratchFolder& folder) {
        // Only the payload folder is copied, and the scratch folder itself becomes the source
        // path.
        CopyTree(source + "\\payload", folder / "payload");
        return folder.Path();
    }

    // The destination holds the components' files and the log, and nothing the engine worked with.
    void ExpectOnlyInstalledFiles(std::initializer_list<std::int32_t> codes, const std::string& from,
                                  const std::set<std::string>& others = {}) {
        // Expected names are lowered to match Snapshot's keys; others names extra files the test
        // put there on purpose.
        std::set<std::string> expected = others;
        expected.insert("qvinstall.log");
        for (std::int32_t code : codes)
            for (const auto& [relative, size] : PayloadFiles(from, code)) expected.insert(Lowered(relative));
        std::set<std::string> found;
        for (const auto& [relative, content] : Snapshot(destination)) found.insert(relative);
        EXPECT_EQ(expected, found);
    }

    void ExpectInstalled(std::int32_t code, const std::string& from) {
        for (const auto& [relative, size] : PayloadFiles(from, code)) {
            SCOPED_TRACE(relative);
            ASSERT_TRUE(Exists(destination + "\\" + relative));
            // Compares each file with that component's payload, byte for byte.
            EXPECT_EQ(ReadFileBytes(from + "\\payload\\" + std::to_string(code) + "\\" + relative),
                      ReadFileBytes(destination + "\\" + relative));
        }
    }
};

}  // namespace

TEST_F(EngineExecute, InstallsTheChosenComponentsWithReportsUpTo100) {
    ASSERT_EQ(0, Execute(ClientCodes, source));

    for (std::int32_t code : ClientCodes) ExpectInstalled(code, source);
    EXPECT_FALSE(Exists(destination + "\\bin\\qvvell.exe"));  // the server was not chosen
    EXPECT_TRUE(recorder.Errors.empty());

    ASSERT_FALSE(recorder.Statuses.empty());
    // The percentages must start at 0, end at 100 and never fall between reports.
    EXPECT_EQ(0, recorder.Statuses.front().Percent);
    EXPECT_EQ(100, recorder.Statuses.back().Percent);
    for (std::size_t i = 1; i < recorder.Statuses.size(); ++i)
        ASSERT_LE(recorder.Statuses[i - 1].Percent, recorder.Statuses[i].Percent) << i;
    // Copying reports name files of the chosen components.
    std::set<std::string> chosen;
    for (std::int32_t code : ClientCodes)
        for (const auto& [relative, size] : PayloadFiles(source, code)) chosen.insert("Copying " + relative);
    int copying = 0;
    for (const auto& status : recorder.Statuses) {
        if (status.Text.rfind("Copying ", 0) != 0) continue;
        ++copying;
        EXPECT_TRUE(chosen.count(status.Text)) << status.Text;
    }
    // At least one copying report is required, so the loop above cannot pass without checking
    // anything.
    EXPECT_GT(copying, 0);

    std::string log = destination + "\\qvinstall.log";
    EXPECT_STREQ(log.c_str(), uninstallInfo);
    // The byte at PathBufferSize still holds '#', so the engine wrote no further than its buffer
    // size.
    EXPECT_EQ('#', uninstallInfo[PathBufferSize]);
    std::string text = ReadFileBytes(log);
    // The log lists installed files and folders as lines ending in CRLF.
    EXPECT_NE(std::string::npos, text.find("File=bin\\qv32.hlp\r\n"));
    EXPECT_NE(std::string::npos, text.find("File=LICENSE.TXT\r\n"));
    EXPECT_NE(std::string::npos, text.find("Folder=.\r\n"));
    ExpectOnlyInstalledFiles(ClientCodes, source);
}

TEST_F(EngineExecute, TheShortcutTargetsAreInstalled) {
    // 1001 is chosen here, so bin\qvvell.exe is among the expected targets.
    ASSERT_EQ(0, Execute({1001, 1002, 1007, 1011}, source));
    for (const char* file : {"ReleaseNotes.pdf", "LICENSE.TXT", "bin\\qvgloss.hlp", "bin\\qv32.hlp",
                             "bin\\SqlRef.hlp", "bin\\perform.hlp", "Bin\\QVConsole.exe", "bin\\qvvell.exe"})
        EXPECT_TRUE(Exists(destination + "\\" + file)) << file;
    // LICENSE.TXT must match license.txt at the kit's root, which is not part of any payload.
    EXPECT_EQ(ReadFileBytes(source + "\\license.txt"), ReadFileBytes(destination + "\\LICENSE.TXT"));
}

// A file in use, a program or the install log, is replaced at the next restart: one report of a file in
// use, whatever its answer, and the run completes.
TEST_F(EngineExecute, AFileInUseIsReplacedAtTheNextRestart) {
    struct TCase {
        const char* Path;
        std::string Arriving;  // what the file that waits for the restart holds
    };
    // For the log, the waiting copy must hold the line for include\qvapi.h, which the second run
    // adds by choosing 1015.
    const TCase cases[] = {
        {"bin\\qvclient.dll", ReadFileBytes(source + "\\payload\\1002\\bin\\qvclient.dll")},
        {"qvinstall.log", "File=include\\qvapi.h\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // Each case starts from a fresh first install of 1002 and 1011.
        RemoveTree(destination);
        recorder = {};
        ASSERT_EQ(0, Execute({1002, 1011}, source));
        std::string busy = destination + "\\" + c.Path;
        // One more line, so that the old file tells from the new one.
        WriteFileBytes(busy, ReadFileBytes(busy) + "\r\n");
        std::string old = ReadFileBytes(busy);
        // Only read sharing is granted, so the engine can neither write nor delete the file while
        // this handle is open.
        HANDLE holder =
            CreateFileA(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);

        recorder = {};
        int asked = 0;
        // The first report is answered Retry and later ones GoOn. With the file still held, the
        // test expects a single error, so a retry must not lead to a second report.
        recorder.OnError = [&](const TCallbackRecorder::TError&) {
            return ++asked == 1 ? ErrorRetry : ErrorGoOn;
        };
        std::int32_t result = Execute({1002, 1015, 1011}, source);
        CloseHandle(holder);
        // The pending list is read before the scratch entries are forgotten, so the machine keeps
        // no renames for its next restart.
        std::vector<std::string> pending = DelayedRenames();
        ForgetDelayedRenames(scratch.Path());

        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, recorder.Errors.size());
        EXPECT_EQ(-3, recorder.Errors[0].Code);
        EXPECT_EQ(busy, recorder.Errors[0].Detail);
        EXPECT_FALSE(recorder.Errors[0].Message.empty());
        // The held file keeps its old content.
        EXPECT_EQ(old, ReadFileBytes(busy));
        EXPECT_EQ(100, recorder.Statuses.back().Percent);
        EXPECT_STREQ((destination + "\\qvinstall.log").c_str(), uninstallInfo);
        // The new file waits beside the old one, under a name of its own, for its rename at the restart.
        std::optional<std::string> waiting = ScheduledReplacementOf(pending, busy);
        ASSERT_TRUE(waiting.has_value());
        // The waiting copy lies in the target's folder, compared ignoring case.
        EXPECT_EQ(Lowered(ParentOf(busy)), Lowered(ParentOf(*waiting)));
        EXPECT_NE(std::string::npos, ReadFileBytes(*waiting).find(c.Arriving));
    }
}

TEST_F(EngineExecute, AStopTakesBackAReplacementScheduledForTheRestart) {
    ASSERT_EQ(0, Execute({1002, 1011}, source));
    std::string busy = destination + "\\bin\\qvclient.dll";
    WriteFileBytes(busy, "old content");
    std::map<std::string, std::string> before = Snapshot(destination);
    // A share mode of 0 refuses every other open of the file.
    HANDLE holder = CreateFileA(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    recorder = {};
    // Stops at the first report of 100, after all copying has been tried.
    recorder.OnStatus = [](const TCallbackRecorder::TStatus& status) {
        return status.Percent >= 100 ? StatusStop : StatusGoOn;
    };
    std::int32_t result = Execute({1002, 1011}, source);
    CloseHandle(holder);
    std::vector<std::string> pending = DelayedRenames();
    ForgetDelayedRenames(scratch.Path());

    // These tests expect 47 from every stopped run.
    EXPECT_EQ(47, result);
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(-3, recorder.Errors[0].Code);
    // The withdrawn replacement leaves nothing pending for the file, and the destination matches
    // its earlier snapshot in full.
    EXPECT_FALSE(ScheduledReplacementOf(pending, busy).has_value());
    EXPECT_EQ(before, Snapshot(destination));
}

// A person's own files under the names the engine gives its work files: beside a file that is replaced,
// one that is created, and the log.
TEST_F(EngineExecute, ThePersonsFilesAreNeverTakenForWorkFiles) {
    ASSERT_EQ(0, Execute({1002, 1011}, source));
    // Names shaped like work files beside a file the run replaces (qvclient.dll), a file that 1003
    // creates (qvsql.exe) and the log.
    const std::set<std::string> own = {"bin\\qvclient.dll.qv000", "bin\\qvclient.dll.qv001",
                                       "bin\\qvsql.exe.qv000",    "bin\\qvsql.exe.qv001",
                                       "qvinstall.log.qv000",     "qvinstall.log.qv001"};
    for (const std::string& name : own) WriteFileBytes(destination + "\\" + name, "the person's " + name);
    std::map<std::string, std::string> before = Snapshot(destination);

    recorder = {};
    recorder.OnStatus = [](const TCallbackRecorder::TStatus& status) {
        return status.Percent >= 100 ? StatusStop : StatusGoOn;
    };
    // A stopped run leaves these and every other file unchanged.
    EXPECT_EQ(47, Execute({1002, 1003, 1011}, source));
    EXPECT_EQ(before, Snapshot(destination));

    recorder = {};
    ASSERT_EQ(0, Execute({1002, 1003, 1011}, source));
    EXPECT_TRUE(recorder.Errors.empty());
    std::map<std::string, std::string> after = Snapshot(destination);
    // After a full run each file is still the person's, and ExpectOnlyInstalledFiles accepts these
    // as the only extra files.
    for (const std::string& name : own) EXPECT_EQ("the person's " + name, after[name]) << name;
    ExpectOnlyInstalledFiles({1002, 1003, 1011}, source, own);
}

// The person's file that a stopped run replaced comes back although the new file is in use: at once
// when the new file can still be renamed (as a running program can), else at the next restart, which
// the stop reports.
TEST_F(EngineExecute, AStopPutsBackAReplacedFileWhoseNewCopyIsInUse) {
    struct TCase {
        const char* What;
        DWORD Share;
        bool AtRestart;
    };
    // With FILE_SHARE_DELETE the new copy can still be renamed away at once; without it the
    // person's file comes back only at a restart.
    for (const TCase& c : {TCase{"open, deletion shared", FILE_SHARE_READ | FILE_SHARE_DELETE, false},
                           TCase{"open, deletion not shared", FILE_SHARE_READ, true}}) {
        SCOPED_TRACE(c.What);
        RemoveTree(destination);
        recorder = {};
        ASSERT_EQ(0, Execute({1002, 1011}, source));
        std::string busy = destination + "\\bin\\qvclient.dll";
        WriteFileBytes(busy, "the person's own build");
        std::map<std::string, std::string> before = Snapshot(destination);

        recorder = {};
        HANDLE holder = INVALID_HANDLE_VALUE;
        // The handle on the new copy is opened at the 100 report, after the replacement, and the
        // same call stops the run.
        recorder.OnStatus = [&](const TCallbackRecorder::TStatus& status) {
            if (status.Percent < 100) return StatusGoOn;
            holder = CreateFileA(busy.c_str(), GENERIC_READ, c.Share, nullptr, OPEN_EXISTING, 0, nullptr);
            return StatusStop;
        };
        std::int32_t result = Execute({1002, 1011}, source);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);
        // Read while the handle is still open, to see what the folder held before the handle went.
        std::string meanwhile = ReadFileBytes(busy);
        CloseHandle(holder);

        EXPECT_EQ(47, result);
        if (c.AtRestart) {
            ASSERT_EQ(1u, recorder.Errors.size());
            EXPECT_EQ(-4, recorder.Errors[0].Code);
            EXPECT_EQ(busy, recorder.Errors[0].Detail);
            // Carries out the scheduled renames now, as a restart would, so that the snapshot
            // below can match.
            ApplyDelayedRenames(scratch.Path());
        } else {
            EXPECT_TRUE(recorder.Errors.empty());
            // Without a restart the person's build is already back while the new copy is held
            // open.
            EXPECT_EQ("the person's own build", meanwhile);
        }
        EXPECT_EQ(before, Snapshot(destination));
        // Clears any rename left under the scratch folder, including in the case that had none.
        ForgetDelayedRenames(scratch.Path());
    }
}

TEST_F(EngineExecute, ADestinationThatIsNotAFullPathIsRefusedBeforeAnythingIsWritten) {
    std::string current = scratch / "current";
    ASSERT_TRUE(CreateDirectoryA(current.c_str(), nullptr));
    TCurrentFolder inCurrent(current);
    // The drive letter and colon of the scratch path, e.g. C:.
    std::string drive = current.substr(0, 2);
    std::string rootName = "qvrelative-" + std::to_string(GetCurrentProcessId());
    for (const std::string& dest :
         {std::string("apps\\Quorvanta"), std::string("..\\Quorvanta"), "\\" + rootName, drive + rootName}) {
        SCOPED_TRACE(dest);
        TInstallOptions options = MakeOptions({1001, 1002, 1011});
        EXPECT_EQ(19, qvs_install_precheck(options, source.c_str(), dest.c_str()));
        std::memset(uninstallInfo, '#', sizeof(uninstallInfo));
        recorder = {};
        EXPECT_EQ(19, recorder.Execute(options, source, dest, uninstallInfo));
        // A refused call writes an empty uninstall text and makes no status report.
        EXPECT_STREQ("", uninstallInfo);
        EXPECT_TRUE(recorder.Statuses.empty());
    }
    // Existence is read before cleanup, so a folder wrongly made at the root is removed even when
    // the check below fails.
    bool madeAtTheRoot = Exists(drive + "\\" + rootName);
    RemoveTree(drive + "\\" + rootName);
    EXPECT_FALSE(madeAtTheRoot);
    EXPECT_TRUE(Snapshot(scratch.Path()).empty());
    EXPECT_FALSE(Exists(scratch / "Quorvanta"));
    // No refused call registered the service.
    EXPECT_EQ("", ServiceBinaryPath());
}

TEST_F(EngineExecute, ADestinationInTheSourceFolderIsRefusedBeforeAnythingIsWritten) {
    // A long folder name, which has a short one beside it.
    std::string kit = scratch / "Quorvanta Kit";
    for (const char* code : {"1002", "1011"})
        CopyTree(source + "\\payload\\" + code, kit + "\\payload\\" + code);
    char shortName[MAX_PATH] = {};
    // A short name must exist and differ from the long one, or the short-name cases would test
    // nothing new.
    ASSERT_NE(0u, GetShortPathNameA(kit.c_str(), shortName, MAX_PATH));
    std::string shortKit = shortName;
    ASSERT_NE(Lowered(kit), Lowered(shortKit));
    std::string upper = kit;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string slashed = kit;
    for (char& c : slashed) c = c == '\\' ? '/' : c;
    // With scratch current, the source "Quorvanta Kit" is relative to it.
    TCurrentFolder inScratch(scratch.Path());

    struct TCase {
        const char* What;
        std::string Source;
        std::string Dest;
        std::int32_t Expected;
    };
    // Every spelling that leads into the kit must give 19. The last two only sit beside the kit,
    // e.g. kit + "2" shares its name as a prefix but is another folder, and must give 0.
    const TCase cases[] = {
        {"the kit's own folder", kit, kit, 19},
        {"with a trailing separator", kit + "\\", kit + "\\", 19},
        {"in another case", kit, upper + "\\QV3", 19},
        {"with forward slashes", kit, slashed + "/QV3/", 19},
        {"a new folder inside it", kit, kit + "\\QV3\\server", 19},
        {"the payload folder", kit, kit + "\\payload\\1002", 19},
        {"through a relative step", kit, scratch / "other\\..\\Quorvanta Kit\\QV3", 19},
        {"through its short name", kit, shortKit + "\\QV3", 19},
        {"a source named by its short name", shortKit, kit + "\\QV3", 19},
        {"a source named relatively", "Quorvanta Kit", kit + "\\QV3", 19},
        {"a sibling whose name begins with the kit's", kit, kit + "2", 0},
        {"a folder beside the kit", kit, scratch / "QV3", 0},
    };
    std::map<std::string, std::string> kitFiles = Snapshot(kit);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Taken first, so a refused call can be shown to have neither created nor removed the
        // destination.
        bool existed = Exists(c.Dest);
        TInstallOptions options = MakeOptions({1002, 1011});
        EXPECT_EQ(c.Expected, qvs_install_precheck(options, c.Source.c_str(), c.Dest.c_str()));
        // Allowed destinations are only prechecked here, not installed.
        if (c.Expected == 0) continue;
        std::memset(uninstallInfo, '#', sizeof(uninstallInfo));
        recorder = {};
        EXPECT_EQ(19, recorder.Execute(options, c.Source, c.Dest, uninstallInfo));
        EXPECT_STREQ("", uninstallInfo);
        EXPECT_TRUE(recorder.Statuses.empty());
        EXPECT_EQ(existed, Exists(c.Dest));
        EXPECT_EQ(kitFiles, Snapshot(kit));
    }
    // No refused case left a QV3 folder inside the kit.
    EXPECT_FALSE(Exists(kit + "\\QV3"));
}

TEST_F(EngineExecute, TheServiceIsRegisteredOnlyWhenItsProgramIsInPlace) {
    std::string earlier = scratch / "Earlier";
    // A first install to another folder registers the service with its quoted program path.
    ASSERT_EQ(0, recorder.Execute(MakeOptions({1001, 1002, 1011}), source, earlier, uninstallInfo));
    std::string registered = ServiceBinaryPath();
    ASSERT_EQ("\"" + earlier + "\\bin\\qvvell.exe\"", registered);

    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    // Holding the payload's qvvell.exe with no sharing makes it unreadable for the whole second
    // run.
    HANDLE holder = CreateFileA((from + "\\payload\\1001\\bin\\qvvell.exe").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    recorder = {};
    std::int32_t result = Execute({1001, 1002, 1011}, from);
    CloseHandle(holder);

    EXPECT_EQ(0, result);
    ASSERT_EQ(1u, recorder.Errors.size());
    // The one error is for the unreadable program. The service keeps its earlier path because its
    // program never arrived, and the log gains no Service= line.
    EXPECT_EQ(22, recorder.Errors[0].Code);
    EXPECT_FALSE(Exists(destination + "\\bin\\qvvell.exe"));
    EXPECT_EQ(registered, ServiceBinaryPath());
    EXPECT_EQ(std::string::npos, ReadFileBytes(destination + "\\qvinstall.log").find("Service="));
}

TEST_F(EngineExecute, AMissingSourceFileIsRetriedThenSkipped) {
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    std::string vanishing = from + "\\payload\\1003\\bin\\qvsql.exe";
    // The first copying report comes after the payload was listed and before any file is copied.
    recorder.OnStatus = [&](const TCallbackRecorder::TStatus& status) {
        // Deletes at every copying report. After the first one the file is already gone, and the
        // later calls fail without effect.
        if (status.Text.rfind("Copying ", 0) == 0) DeleteFileA(vanishing.c_str());
        return StatusGoOn;
    };
    int asked = 0;
    recorder.OnError = [&](const TCallbackRecorder::TError&) {
        // Retry first and GoOn after, so exactly two reports for the same file are expected.
        return ++asked == 1 ? ErrorRetry : ErrorGoOn;
    };

    ASSERT_EQ(0, Execute({1002, 1003, 1011}, from));
    ASSERT_EQ(2u, recorder.Errors.size());
    for (const auto& error : recorder.Errors) {
        EXPECT_EQ(22, error.Code);
        EXPECT_EQ(vanishing, error.Detail);
        // The engine's text for the code must contain "cannot be read".
        EXPECT_NE(std::string::npos, error.Message.find("cannot be read"));
    }
    EXPECT_FALSE(Exists(destination + "\\bin\\qvsql.exe"));
    // The other 1003 file still arrives.
    EXPECT_TRUE(Exists(destination + "\\bin\\qvload.exe"));
    // A skipped file is not listed in the log.
    EXPECT_EQ(std::string::npos, ReadFileBytes(destination + "\\qvinstall.log").find("qvsql.exe"));
    EXPECT_EQ(100, recorder.Statuses.back().Percent);
}

TEST_F(EngineExecute, AnUnreadableSourceFileIsInstalledOnRetry) {
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    std::string locked = from + "\\payload\\1002\\bin\\qv32.hlp";
    HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    // Releasing the lock inside the handler lets the retry read the file.
    recorder.OnError = [&](const TCallbackRecorder::TError&) {
        CloseHandle(holder);
        return ErrorRetry;
    };
    ASSERT_EQ(0, Execute({1002, 1011}, from));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(22, recorder.Errors[0].Code);
    ExpectInstalled(1002, from);
}

TEST_F(EngineExecute, AStopLeavesTheDestinationAsItWas) {
    enum class TStop { MidRun, FromErrorDialog, AtTheLastReport };
    struct TCase {
        const char* What;
        TStop Stop;
    };
    for (const TCase& c : {TCase{"stop from a status report", TStop::MidRun},
                           TCase{"stop from the error dialog", TStop::FromErrorDialog},
                           TCase{"stop at the report of 100", TStop::AtTheLastReport}}) {
        SCOPED_TRACE(c.What);
        TScratchFolder kit;
        std::string from = CopyOfSource(kit);
        RemoveTree(destination);
        recorder = {};
        // The first install uses the kit's own source, and the stopped run uses the copy, so only
        // the copy's file is held.
        ASSERT_EQ(0, Execute({1002, 1011}, source));
        WriteFileBytes(destination + "\\bin\\qvclient.dll", "edited by the person");
        WriteFileBytes(destination + "\\notes.txt", "the person's own file");
        std::map<std::string, std::string> before = Snapshot(destination);

        recorder = {};
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (c.Stop == TStop::FromErrorDialog) {
            // Holding an example database of 1014 with no sharing forces an error report, which
            // the handler answers Stop.
            holder = CreateFileA((from + "\\payload\\1014\\examples\\databases\\orders.qdb").c_str(),
                                 GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, holder);
            recorder.OnError = [](const TCallbackRecorder::TError&) { return ErrorStop; };
        } else {
            // MidRun stops at the first report of 60 or more, AtTheLastReport at 100.
            std::int32_t stopAt = c.Stop == TStop::MidRun ? 60 : 100;
            recorder.OnStatus = [stopAt](const TCallbackRecorder::TStatus& status) {
                return status.Percent >= stopAt ? StatusStop : StatusGoOn;
            };
        }
        // All codes are chosen, so folders and a service that only the stopped run would bring can
        // be checked absent.
        std::int32_t result = Execute({1001, 1002, 1003, 1007, 1015, 1013, 1014, 1011}, from);
        if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

        EXPECT_EQ(47, result);
        EXPECT_STREQ("", uninstallInfo);
        EXPECT_EQ(before, Snapshot(destination));
        for (const char* folder : {"include", "lib", "examples", "conf", "data"})
            EXPECT_FALSE(Exists(destination + "\\" + folder)) << folder;
        EXPECT_EQ("", ServiceBinaryPath());
    }
}

TEST_F(EngineExecute, AStopAtTheFirstReportCreatesNothing) {
    // Every report is answered Stop, so the run ends at its first report.
    recorder.OnStatus = [](const TCallbackRecorder::TStatus&) { return StatusStop; };
    EXPECT_EQ(47, Execute({1002, 1011}, source));
    // Exactly one report, and the destination folder was never created.
    EXPECT_EQ(1u, recorder.Statuses.size());
    EXPECT_FALSE(Exists(destination));
}

TEST_F(EngineExecute, BadArgumentsAreRefusedBeforeAnythingChanges) {
    WriteFileBytes(scratch / "afile", "x");
    struct TCase {
        const char* What;
        std::vector<std::int32_t> Codes;
        const char* Source;
        std::string Dest;
        std::int32_t Expected;
    };
    // Pads to exactly 259 characters, e.g. a 40-character scratch path plus its backslash leaves
    // 218 'd's.
    std::string at259 = scratch.Path() + "\\";
    at259 += std::string(259 - at259.size(), 'd');
    // Each case calls the engine directly without callbacks; an option set holding only 1011 is
    // the one with nothing chosen.
    const TCase cases[] = {
        {"nothing chosen", {1011}, source.c_str(), destination, 31},
        {"no source", {1002, 1011}, nullptr, destination, 20},
        {"missing source", {1002, 1011}, "C:\\no\\such\\kit", destination, 20},
        {"destination is a file", {1002, 1011}, source.c_str(), scratch / "afile", 19},
        {"destination of 259 characters", {1002, 1011}, source.c_str(), at259, 19},
        {"destination of 400 characters", {1002, 1011}, source.c_str(), std::string(400, 'x'), 19},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::memset(uninstallInfo, '#', sizeof(uninstallInfo));
        EXPECT_EQ(c.Expected, qvs_install_execute(MakeOptions(c.Codes), c.Source, c.Dest.c_str(), nullptr, 0,
                                                  nullptr, 0, uninstallInfo));
        EXPECT_STREQ("", uninstallInfo);
    }
    // None of the bad calls created the destination.
    EXPECT_FALSE(Exists(destination));
    // Null callbacks and a null uninstall buffer still give a working install.
    EXPECT_EQ(0, qvs_install_execute(MakeOptions({1015, 1002, 1011}), source.c_str(), destination.c_str(),
                                     nullptr, 0, nullptr, 0, nullptr));
    EXPECT_TRUE(Exists(destination + "\\include\\qvapi.h"));
}

TEST_F(EngineExecute, ADestinationNearTheLengthLimitStillFitsTheUninstallText) {
    // Starts from the log's name, since the log is also written into the destination.
    std::size_t longest = std::string("qvinstall.log").size();
    for (std::int32_t code : {1002, 1011})
        for (const auto& [relative, size] : PayloadFiles(source, code))
            longest = std::max(longest, relative.size());
    std::string dest = scratch.Path() + "\\";
    // The longest file's temporary name (six more characters) reaches 259 characters exactly.
    dest += std::string(259 - 6 - longest - 1 - dest.size(), 'n');
    ASSERT_EQ(0, recorder.Execute(MakeOptions({1002, 1011}), source, dest, uninstallInfo));
    EXPECT_STREQ((dest + "\\qvinstall.log").c_str(), uninstallInfo);
    EXPECT_EQ(19, recorder.Execute(MakeOptions({1002, 1011}), source, dest + "x", uninstallInfo));
}

TEST_F(EngineExecute, ASecondInstallIntoTheSameFolderKeepsTheEarlierLogEntries) {
    ASSERT_EQ(0, Execute({1002, 1003, 1011}, source));
    ASSERT_EQ(0, Execute({1002, 1015, 1011}, source));
    std::string log = ReadFileBytes(destination + "\\qvinstall.log");
    // Entries of the first install survive the second, and LICENSE.TXT, which both brought, is
    // listed only once.
    EXPECT_NE(std::string::npos, log.find("File=bin\\qvsql.exe\r\n"));
    EXPECT_NE(std::string::npos, log.find("File=include\\qvapi.h\r\n"));
    std::size_t first = log.find("File=LICENSE.TXT\r\n");
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, log.find("File=LICENSE.TXT\r\n", first + 1));
    ExpectOnlyInstalledFiles({1002, 1003, 1015, 1011}, source);
}

// A second install into the same folder replaces the program files and the files still as the first one
// left them, and keeps byte for byte what the person changed or put there, also on a third install; a
// stop of it changes nothing.
TEST_F(EngineExecute, ASecondInstallKeepsWhatThePersonMade) {
    struct TCase {
        const char* Code;
        const char* Path;
        bool PersonWrites;  // appends a line, or makes the file where the first install brought none
        bool Kept;
    };
    // Server configuration, database and the person's own local.conf are kept. The untouched
    // readme and the server program are replaced, and so is qvclient.dll although the person
    // edited it.
    const TCase cases[] = {
        {"1001", "conf\\qvserver.conf", true, true}, {"1001", "data\\qvsystem.qdb", true, true},
        {"1001", "conf\\local.conf", true, true},    {"1002", "doc\\readme.txt", false, false},
        {"1001", "bin\\qvserver.exe", false, false}, {"1002", "bin\\qvclient.dll", true, false},
    };
    const std::initializer_list<std::int32_t> codes = {1001, 1002, 1011};
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    ASSERT_EQ(0, Execute(codes, from));

    std::map<std::string, std::string> expected;
    for (const TCase& c : cases) {
        std::string installed = destination + "\\" + c.Path;
        if (c.PersonWrites)
            WriteFileBytes(installed,
                           (Exists(installed) ? ReadFileBytes(installed) : "") + "max_users = 40\r\n");
        std::string payload = from + "\\payload\\" + c.Code + "\\" + c.Path;
        // Every case's payload file changes, so a replaced file can be told from a kept one.
        WriteFileBytes(payload, std::string("the second kit's ") + c.Path);
        // The expectation is fixed now: the person's version if kept, the new payload if replaced.
        expected[c.Path] = c.Kept ? ReadFileBytes(installed) : ReadFileBytes(payload);
    }
    std::map<std::string, std::string> before = Snapshot(destination);
    recorder = {};
    recorder.OnStatus = [](const TCallbackRecorder::TStatus& status) {
        return status.Percent >= 100 ? StatusStop : StatusGoOn;
    };
    // A stopped second install changes nothing.
    EXPECT_EQ(47, Execute(codes, from));
    EXPECT_EQ(before, Snapshot(destination));

    // A second and a third run show that kept files survive repeated installs.
    for (const char* run : {"second", "third"}) {
        SCOPED_TRACE(run);
        recorder = {};
        ASSERT_EQ(0, Execute(codes, from));
        EXPECT_TRUE(recorder.Errors.empty());
        for (const TCase& c : cases)
            EXPECT_EQ(expected[c.Path], ReadFileBytes(destination + "\\" + c.Path)) << c.Path;
        ExpectOnlyInstalledFiles(codes, from);
    }
    // The uninstaller still removes the files the engine brought, and only those.
    std::string log = ReadFileBytes(destination + "\\qvinstall.log");
    EXPECT_NE(std::string::npos, log.find("File=conf\\qvserver.conf\r\n"));
    EXPECT_NE(std::string::npos, log.find("File=data\\qvsystem.qdb\r\n"));
    // local.conf belongs to the person and stays out of the log.
    EXPECT_EQ(std::string::npos, log.find("File=conf\\local.conf\r\n"));
}

TEST_F(EngineExecute, ManySmallFilesDoNotFloodTheStatusCallback) {
    constexpr int Files = 2000;
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    std::string many = from + "\\payload\\1011\\many";
    CreateDirectoryA(many.c_str(), nullptr);
    for (int i = 0; i < Files; ++i)
        WriteFileBytes(many + "\\f" + std::to_string(i) + ".txt", std::to_string(i));

    // The elapsed time scales how many status reports are allowed.
    ULONGLONG start = GetTickCount64();
    ASSERT_EQ(0, Execute({1002, 1011}, from));
    ULONGLONG elapsed = GetTickCount64() - start;

    // The last of the 2000 files arrives with its content.
    EXPECT_EQ("1999", ReadFileBytes(destination + "\\many\\f1999.txt"));
    EXPECT_EQ(100, recorder.Statuses.back().Percent);
    // A report for every rise of the percentage, one at least every tenth of a second, and a few for
    // the steps before and after copying.
    EXPECT_LE(recorder.Statuses.size(), 110u + elapsed / 100) << elapsed << " ms";
}

TEST_F(EngineExecute, TwoComponentsWithTheSameFileInstallItWithoutAProblem) {
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    for (const char* code : {"1002", "1011"}) {
        std::string folder = from + "\\payload\\" + code + "\\shared";
        CreateDirectoryA(folder.c_str(), nullptr);
        // The same relative path with different contents in two components.
        WriteFileBytes(folder + "\\same.txt", std::string("from ") + code);
    }
    ASSERT_EQ(0, Execute({1002, 1011}, from));
    EXPECT_TRUE(recorder.Errors.empty());
    std::string installed = ReadFileBytes(destination + "\\shared\\same.txt");
    // Either component's copy is accepted.
    EXPECT_TRUE(installed == "from 1002" || installed == "from 1011") << installed;
    ExpectOnlyInstalledFiles({1002, 1011}, from);
}

TEST_F(EngineExecute, AFileGoneSinceThePrecheckIsReportedOnceAndTheRestInstalled) {
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    TInstallOptions options = MakeOptions({1002, 1011});
    // The precheck runs while the file still exists.
    ASSERT_EQ(0, qvs_install_precheck(options, from.c_str(), destination.c_str()));
    std::string gone = from + "\\payload\\1002\\bin\\qv32.hlp";
    ASSERT_TRUE(DeleteFileA(gone.c_str()));

    // The same options are used after the precheck. The deleted file is reported once with code
    // 22, and the other files arrive.
    ASSERT_EQ(0, recorder.Execute(options, from, destination, uninstallInfo));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(22, recorder.Errors[0].Code);
    EXPECT_EQ(gone, recorder.Errors[0].Detail);
    EXPECT_TRUE(Exists(destination + "\\bin\\qvclient.dll"));
    EXPECT_FALSE(Exists(destination + "\\bin\\qv32.hlp"));

    // The precheck's listing serves one execute call; the next one looks at the folder again.
    recorder = {};
    ASSERT_EQ(0, recorder.Execute(options, from, destination, uninstallInfo));
    EXPECT_TRUE(recorder.Errors.empty());
}

// Files that end just before, at and just after the copy's block sizes, between small ones that a
// copier went through before, arrive whole.
TEST_F(EngineExecute, FilesOfEverySizeAroundTheCopyBlocksArriveWhole) {
    // Empty and one-byte files, sizes on and around 4 KB, 256 KB and 1 MB, and an uneven size of
    // over 3 MB.
    const std::size_t sizes[] = {0,
                                 1,
                                 4095,
                                 4096,
                                 256 * 1024 - 1,
                                 256 * 1024,
                                 256 * 1024 + 1,
                                 1024 * 1024,
                                 1024 * 1024 + 1,
                                 3 * 1024 * 1024 + 7};
    TScratchFolder kit;
    std::string from = CopyOfSource(kit);
    std::string folder = from + "\\payload\\1011\\sizes";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (std::size_t size : sizes) {
        std::string bytes(size, '\0');
        // The pattern depends on both position and size, so a misplaced or missing block changes
        // the content; e.g. the 1-byte file holds the byte 1.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + size) % 251);
        WriteFileBytes(folder + "\\s" + std::to_string(size) + ".bin", bytes);
    }
    ASSERT_EQ(0, Execute({1002, 1011}, from));
    EXPECT_TRUE(recorder.Errors.empty());
    ExpectInstalled(1011, from);
}

// A payload of a few nested folders and one of many folders side by side are listed whole.
TEST_F(EngineExecute, DeepAndWideFolderTreesAreInstalledWhole) {
    struct Case {
        const char* name;
        int levels;  // folders nested one in the other
        int width;   // folders side by side on the lowest level
    };
    // deep nests six folders, each with a file, and adds one side folder; wide has one level and
    // forty side folders. The file counts expected are levels + width, 7 and 41.
    for (Case c : {Case{"deep", 6, 1}, Case{"wide", 1, 40}}) {
        SCOPED_TRACE(c.name);
        TScratchFolder kit;
        std::string from = CopyOfSource(kit);
        std::string folder = from + "\\payload\\1011\\" + c.name;
        CreateDirectoryA(folder.c_str(), nullptr);
        for (int level = 0; level < c.levels; ++level) {
            folder += "\\l" + std::to_string(level);
            CreateDirectoryA(folder.c_str(), nullptr);
            // Each file holds its own folder path, so no two files have the same content.
            WriteFileBytes(folder + "\\at" + std::to_string(level) + ".txt", folder);
        }
        for (int side = 0; side < c.width; ++side) {
            std::string sub = folder + "\\w" + std::to_string(side);
            CreateDirectoryA(sub.c_str(), nullptr);
            WriteFileBytes(sub + "\\f.txt", sub);
        }
        ASSERT_EQ(0, Execute({1002, 1011}, from));
        EXPECT_TRUE(recorder.Errors.empty());
        ExpectInstalled(1011, from);
        std::size_t installed = 0;
        for (const auto& [relative, content] : Snapshot(destination))
            if (relative.rfind(std::string(c.name) + "\\", 0) == 0) ++installed;
        EXPECT_EQ(static_cast<std::size_t>(c.levels + c.width), installed);
        // Both cases install into the same destination, so each case cleans up after itself.
        RemoveTree(destination);
        RemoveVellardService();
    }
}
