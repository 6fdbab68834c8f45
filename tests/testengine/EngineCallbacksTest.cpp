/*
 * Tests the callback steps of execute. The callbacks onStatus and onError are plain functions, so
 * they reach the current test's Program through a global pointer that SetUp sets and TearDown
 * clears. Each callback logs what arrived and answers from a queue. The tests then compare that
 * log, the record lines and the stored records with the script. A ScopedHook adds its own lines to
 * the same log, which shows its order relative to the callbacks. The tests cover stop answers,
 * retry steps, missing callbacks, get_message called from inside a callback, and a reset made from
 * the hook.
 */
#include <deque>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// The program's side of the callbacks: answers taken from queues (0 when empty), and a log of what
// arrived, shared with the hook so that the order of both shows.
struct Program {
    // Answers popped one per callback, in order; once a queue is empty, next answers 0.
    std::deque<std::int32_t> statusAnswers;
    std::deque<std::int32_t> errorAnswers;
    Lines log;
    // When set, onError calls get_message for its code and keeps the text in messageSeen.
    bool askMessageInError = false;
    std::string messageSeen;
};

// Points at the running fixture's state; null outside a test, where a callback would dereference
// null.
Program* program = nullptr;

// Null texts are logged as "<null>" so they differ from empty ones.
std::string textOf(const char* text) { return text ? text : "<null>"; }

std::int32_t next(std::deque<std::int32_t>& answers) {
    if (answers.empty()) return 0;
    std::int32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

std::int32_t QVAPI onStatus(std::int32_t percent, std::uint32_t context, const char* text) {
    program->log.push_back(std::string("status ") + std::to_string(percent) + " " + std::to_string(context) +
                           " " + textOf(text));
    return next(program->statusAnswers);
}

std::int32_t QVAPI onError(std::int32_t code, std::uint32_t context, const char* detail) {
    program->log.push_back(std::string("error ") + std::to_string(code) + " " + std::to_string(context) +
                           " " + textOf(detail));
    if (program->askMessageInError) {
        // A zeroed buffer of MessageBufferSize, so c_str stops at the NUL that get_message writes
        // when the text fits.
        std::string text(MessageBufferSize, '\0');
        qvs_install_get_message(0, code, text.data(), MessageBufferSize);
        program->messageSeen = text.c_str();
    }
    return next(program->errorAnswers);
}

class EngineCallbacks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come after EngineTest::SetUp and before any execute, since the callbacks
        // dereference program.
        program = &state;
    }
    void TearDown() override {
        program = nullptr;
        EngineTest::TearDown();
    }
    std::int32_t execute(TStatusCallback status = onStatus, TErrorCallback error = onError) {
        char info[PathBufferSize];
        // Contexts 11 and 22 differ, so the log shows which context each callback received.
        return qvs_install_execute(9, "C:\\src\\", "C:\\dst", status, 11, error, 22, info);
    }
    Program state;
};

TEST_F(EngineCallbacks, CallbacksComeInScriptOrderWithTheirContextsAndAnswersAreRecorded) {
    qvtest::Script()
        .status(0, "Copying files")
        .error(-3, "C:\\dst\\bin\\qv.dll")
        .status(50, std::nullopt)
        .error(5, std::nullopt)
        .status(100, "")
        .result(qvtest::Function::Execute, {-4})
        .apply();
    // Error answers 0 then 5, and status answers 0, 0, 2; these show up as error=0, error=5 and
    // status=2 in the records.
    state.errorAnswers = {0, 5};
    state.statusAnswers = {0, 0, 2};

    EXPECT_EQ(-4, execute());

    EXPECT_EQ((Lines{"status 0 11 Copying files", "error -3 22 C:\\dst\\bin\\qv.dll", "status 50 11 <null>",
                     "error 5 22 <null>", "status 100 11 "}),
              state.log);
    EXPECT_EQ((Lines{"execute(9,C:\\src\\,C:\\dst,status,11,error,22)", "status(0,Copying files)", "status=0",
                     "error(-3,C:\\dst\\bin\\qv.dll)", "error=0", "status(50,<null>)", "status=0",
                     "error(5,<null>)", "error=5", "status(100,)", "status=2"}),
              qvtest::recordLines());
    // Records go execute, then one callback record and one answer record per step. Index 7 is
    // error(5), the fourth step (step 3), and its answer 5 is written back through find. Index 5
    // is status(50) with no text.
    auto records = qvtest::records();
    EXPECT_EQ(-4, records[0].result);
    EXPECT_EQ(3, records[7].step);
    EXPECT_EQ(5, records[7].answer);
    EXPECT_FALSE(records[5].text.has_value());
}

TEST_F(EngineCallbacks, StopEndsTheCallbacksAndExecuteReturns47) {
    struct Case {
        const char* name;
        std::int32_t statusAnswer;
        std::int32_t errorAnswer;
        std::size_t callbacks;
    };
    // A status stop at the first step ends after 1 callback. With status going on, the error stop
    // ends after 2. Both return the stop result, ResultEndProgram, instead of the scripted 0.
    const Case cases[] = {{"status answers stop", StatusStop, ErrorGoOn, 1},
                          {"error answers stop", StatusGoOn, ErrorStop, 2}};
    for (const Case& c : cases) {
        qvtest::reset();
        state = Program{};
        qvtest::Script()
            .status(10, "a")
            .error(7, "b")
            .status(20, "c")
            .result(qvtest::Function::Execute, {0})
            .apply();
        state.statusAnswers = {c.statusAnswer};
        state.errorAnswers = {c.errorAnswer};
        EXPECT_EQ(ResultEndProgram, execute()) << c.name;
        EXPECT_EQ(c.callbacks, state.log.size()) << c.name;
    }
}

TEST_F(EngineCallbacks, StopResultAndGoingOnAfterAStopCanBeScripted) {
    // With stopEndsCallbacks false the stop is remembered but the loop goes on, so both steps run
    // and execute returns the scripted stop result 0.
    qvtest::Script().status(10, "a").status(20, "b").stopResult(0).stopEndsCallbacks(false).apply();
    state.statusAnswers = {StatusStop, StatusGoOn};
    EXPECT_EQ(0, execute());
    EXPECT_EQ(2u, state.log.size());
}

TEST_F(EngineCallbacks, ARetryStepRepeatsWhileTheAnswerIsRetry) {
    qvtest::Script().error(12, "locked", true).error(13, "once").status(100, "done").apply();
    // Step 12 repeats on Retry, Retry and stops repeating on GoOn, which makes three calls. Step
    // 13 has no repeat flag, so its Retry is answered once. Retry is no stop, so execute returns
    // 0.
    state.errorAnswers = {ErrorRetry, ErrorRetry, ErrorGoOn, ErrorRetry};
    EXPECT_EQ(0, execute());
    EXPECT_EQ((Lines{"error 12 22 locked", "error 12 22 locked", "error 12 22 locked", "error 13 22 once",
                     "status 100 11 done"}),
              state.log);
}

TEST_F(EngineCallbacks, TheHookRunsBeforeEachCallbackWithTheStepIndex) {
    qvtest::Script().status(1, "a").error(2, "b", true).status(3, "c").apply();
    // The hook runs before every call, repeats included, so step 1 shows "hook 1" twice.
    state.errorAnswers = {ErrorRetry, ErrorGoOn};
    qvtest::ScopedHook hook(
        [&](std::int32_t step) { state.log.push_back(std::string("hook ") + std::to_string(step)); });
    execute();
    EXPECT_EQ((Lines{"hook 0", "status 1 11 a", "hook 1", "error 2 22 b", "hook 1", "error 2 22 b", "hook 2",
                     "status 3 11 c"}),
              state.log);
}

TEST_F(EngineCallbacks, GetMessageWorksInsideTheErrorCallbackAndIsRecordedInOrder) {
    // The get_message record falls between the error callback record and its answer, because
    // makeCallback adds the answer only after the callback returns; 300 is the length onError
    // passes.
    qvtest::Script().error(8, "disk full").message(8, "Not enough space").apply();
    state.askMessageInError = true;
    execute();
    EXPECT_EQ("Not enough space", state.messageSeen);
    EXPECT_EQ((Lines{"execute(9,C:\\src\\,C:\\dst,status,11,error,22)", "error(8,disk full)",
                     "get_message(0,8,300)", "error=0"}),
              qvtest::recordLines());
}

TEST_F(EngineCallbacks, StepsOfAMissingCallbackAreSkipped) {
    qvtest::Script().status(1, "a").error(2, "b").apply();
    std::vector<std::int32_t> hookSteps;
    qvtest::ScopedHook hook([&](std::int32_t step) { hookSteps.push_back(step); });
    // Without a status callback, step 0 is skipped before the hook, so the hook sees only step 1
    // and the execute record shows null.
    execute(nullptr, onError);
    EXPECT_EQ((Lines{"error 2 22 b"}), state.log);
    EXPECT_EQ(std::vector<std::int32_t>{1}, hookSteps);
    EXPECT_EQ((Lines{"execute(9,C:\\src\\,C:\\dst,null,11,error,22)", "error(2,b)", "error=0"}),
              qvtest::recordLines());
}

TEST_F(EngineCallbacks, EachExecuteReplaysTheSteps) {
    // The steps stay in the script, so each execute replays them: two calls give two log lines.
    qvtest::Script().status(5, "x").apply();
    execute();
    execute();
    EXPECT_EQ(2u, state.log.size());
}

// A reset from the hook (a test ending early) must not leave execute writing into lost records.
TEST_F(EngineCallbacks, AResetInsideTheHookIsSafe) {
    // execute has already taken its result and copied the steps, so the reset at step 1 neither
    // loses step 1 nor the result 3; only lines added after the reset remain.
    qvtest::Script().status(5, "x").status(6, "y").result(qvtest::Function::Execute, {3}).apply();
    qvtest::ScopedHook hook([&](std::int32_t step) {
        if (step == 1) qvtest::reset();
    });
    EXPECT_EQ(3, execute());
    EXPECT_EQ((Lines{"status(6,y)", "status=0"}), qvtest::recordLines());
}

}  // namespace
