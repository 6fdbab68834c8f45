/*
 * Tests how the engine answers the qvs_install_* calls: which scripted result each call returns,
 * how results are keyed by info type and option code, when the handle is written, and what every
 * call records. Each test starts and ends with qvtest::reset() through the EngineTest fixture, so
 * a script applied with qvtest::Script().apply() never carries over into the next test. Answers
 * are checked either as return values or, through qvtest::recordLines() and qvtest::records(), as
 * the engine's log of calls.
 */
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using qvtest::Function;
using Lines = std::vector<std::string>;

class EngineResults : public EngineTest {};

// With an empty script every call returns 0. The guarded buffer keeps its marker bytes, so
// get_info wrote nothing, even for the unknown type 99 and code 12345. set_option leaves a zero
// handle at 0 because no handle is scripted.
TEST_F(EngineResults, NothingScriptedEveryFunctionReturnsZeroAndGetInfoWritesNothing) {
    GuardedBuffer<PathBufferSize> buffer;
    TInstallOptions handle = 0;
    char info[PathBufferSize] = {};
    EXPECT_EQ(0, qvs_install_get_info(InfoDestination, 0, buffer.data(), buffer.length()));
    EXPECT_TRUE(buffer.untouched());
    EXPECT_EQ(0, qvs_install_get_info(99, 12345, buffer.data(), buffer.length()));
    EXPECT_TRUE(buffer.untouched());
    EXPECT_EQ(0, qvs_install_clear_options(&handle));
    EXPECT_EQ(0, qvs_install_set_option(&handle, 1001));
    EXPECT_EQ(0u, handle);
    EXPECT_EQ(0, qvs_install_precheck(handle, "C:\\src\\", "C:\\dst"));
    EXPECT_EQ(0, qvs_install_execute(handle, "C:\\src\\", "C:\\dst", nullptr, 0, nullptr, 0, info));
    EXPECT_EQ(0, qvs_install_get_message(handle, 19, info, PathBufferSize));
}

// get_info results are looked up by the (type, code) pair. Only (size, 1001) has 5 and only (name,
// 1002) has 7, so (size, 1002) and (name, 1001) fall back to 0.
TEST_F(EngineResults, GetInfoResultsAreKeyedByTypeAndCode) {
    qvtest::Script().getInfoResult(InfoOpSize, 1001, {5}).getInfoResult(InfoOpName, 1002, {7}).apply();
    std::int32_t size = 0;
    char text[MessageBufferSize];
    EXPECT_EQ(5, qvs_install_get_info(InfoOpSize, 1001, &size, 4));
    EXPECT_EQ(0, qvs_install_get_info(InfoOpSize, 1002, &size, 4));
    EXPECT_EQ(0, qvs_install_get_info(InfoOpName, 1001, text, MessageBufferSize));
    EXPECT_EQ(7, qvs_install_get_info(InfoOpName, 1002, text, MessageBufferSize));
}

// Only code 1011 has a scripted list, so codes 1001 and 1013 get 0.
TEST_F(EngineResults, SetOptionResultsAreKeyedByCode) {
    qvtest::Script().setOptionResult(1011, {-5}).apply();
    TInstallOptions handle = 0;
    EXPECT_EQ(0, qvs_install_set_option(&handle, 1001));
    EXPECT_EQ(-5, qvs_install_set_option(&handle, 1011));
    EXPECT_EQ(0, qvs_install_set_option(&handle, 1013));
}

// Each call takes the next scripted result; the last one stays.
TEST_F(EngineResults, ResultListsAreTakenInOrderAndTheLastStays) {
    // expected sets both the number of calls and their answers; each list runs at least one call
    // past the scripted values to show the last value repeating.
    struct Case {
        Function function;
        std::vector<std::int32_t> expected;
    };
    qvtest::Script()
        .result(Function::ClearOptions, {3})
        .result(Function::Precheck, {19, 0})
        .result(Function::Execute, {-3, 47, 0})
        .result(Function::GetMessage, {1, 2})
        .apply();
    // Makes one call of the given function with fixed arguments; -999 marks a function this test
    // does not script.
    auto call = [](Function f) {
        TInstallOptions handle = 0;
        char buffer[MessageBufferSize];
        switch (f) {
        case Function::ClearOptions:
            return qvs_install_clear_options(&handle);
        case Function::Precheck:
            return qvs_install_precheck(0, "a", "b");
        case Function::Execute:
            return qvs_install_execute(0, "a", "b", nullptr, 0, nullptr, 0, buffer);
        case Function::GetMessage:
            return qvs_install_get_message(0, 5, buffer, MessageBufferSize);
        default:
            return -999;
        }
    };
    for (const Case& c : std::vector<Case>{{Function::ClearOptions, {3, 3, 3}},
                                           {Function::Precheck, {19, 0, 0}},
                                           {Function::Execute, {-3, 47, 0, 0}},
                                           {Function::GetMessage, {1, 2, 2}}}) {
        std::vector<std::int32_t> got;
        // For Execute, four calls take -3, 47 and 0, and then 0 again because the last value
        // stays.
        for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(call(c.function));
        EXPECT_EQ(c.expected, got) << "function " << static_cast<int>(c.function);
    }
}

// reset() drops the scripted 19, so precheck is back to 0.
TEST_F(EngineResults, ResetForgetsResults) {
    qvtest::Script().result(Function::Precheck, {19}).apply();
    qvtest::reset();
    EXPECT_EQ(0, qvs_install_precheck(0, "a", "b"));
}

// clear_options overwrites any value at the address with the scripted handle, so 12 becomes
// 0xDEADBEEF. A null address is accepted and still returns 0.
TEST_F(EngineResults, ClearOptionsWritesTheScriptedHandle) {
    qvtest::Script().handle(0xDEADBEEF).apply();
    TInstallOptions handle = 12;
    qvs_install_clear_options(&handle);
    EXPECT_EQ(0xDEADBEEFu, handle);
    EXPECT_EQ(0, qvs_install_clear_options(nullptr));
}

// set_option fills the handle only while it is 0, so an existing 3 stays 3. A null address returns
// 0.
TEST_F(EngineResults, SetOptionWritesTheHandleOnlyWhileItIsZero) {
    qvtest::Script().handle(7).apply();
    TInstallOptions handle = 0;
    qvs_install_set_option(&handle, 1001);
    EXPECT_EQ(7u, handle);
    handle = 3;
    qvs_install_set_option(&handle, 1002);
    EXPECT_EQ(3u, handle);
    EXPECT_EQ(0, qvs_install_set_option(nullptr, 1003));
}

// Without a scripted handle, clear_options leaves 42 as it was.
TEST_F(EngineResults, NoHandleScriptedLeavesTheHandleAlone) {
    TInstallOptions handle = 42;
    qvs_install_clear_options(&handle);
    EXPECT_EQ(42u, handle);
}

// Each call adds one record in call order. The text form shows a handle address as &value or null,
// a null string as <null>, control bytes in strings as escapes, and a buffer only by its length.
TEST_F(EngineResults, EveryCallIsRecordedInOrderWithItsArguments) {
    qvtest::Script().handle(7).result(Function::Precheck, {-4}).apply();
    TInstallOptions handle = 0;
    char text[MessageBufferSize];
    std::int32_t size = 0;
    qvs_install_get_info(InfoOpSize, 1001, &size, 4);
    qvs_install_get_info(InfoOpName, 1015, nullptr, 300);
    qvs_install_clear_options(&handle);
    qvs_install_set_option(&handle, 1002);
    qvs_install_set_option(nullptr, 1011);
    qvs_install_clear_options(nullptr);
    qvs_install_precheck(handle, "C:\\src\\", "C:\\dst");
    qvs_install_precheck(handle, nullptr, "line\nfeed\r\x01");
    qvs_install_get_message(0, -3, text, MessageBufferSize);
    qvs_install_execute(handle, "C:\\src\\", "C:\\Program Files\\Q", nullptr, 3, nullptr, 4, text);

    // The handle reads 7 from the first clear_options onward, and both precheck lines show it.
    // get_message's 300 is the MessageBufferSize that was passed in.
    EXPECT_EQ((Lines{"get_info(2,1001,4)", "get_info(3,1015,300)", "clear_options(&0)", "set_option(&7,1002)",
                     "set_option(null,1011)", "clear_options(null)", "precheck(7,C:\\src\\,C:\\dst)",
                     "precheck(7,<null>,line\\nfeed\\r\\x01)", "get_message(0,-3,300)",
                     "execute(7,C:\\src\\,C:\\Program Files\\Q,null,3,null,4)"}),
              qvtest::recordLines());

    // The structured records keep what the text hides: whether a buffer or handle address was
    // passed, the raw destination with its control bytes, the second precheck's result -4 (the
    // last list value repeating), and execute's two contexts.
    auto records = qvtest::records();
    ASSERT_EQ(10u, records.size());
    EXPECT_TRUE(records[0].bufferGiven);
    EXPECT_FALSE(records[1].bufferGiven);
    EXPECT_EQ(InfoOpName, records[1].infoType);
    EXPECT_EQ(1015, records[1].code);
    EXPECT_TRUE(records[2].handleAddressGiven);
    EXPECT_FALSE(records[4].handleAddressGiven);
    EXPECT_FALSE(records[7].source.has_value());
    EXPECT_EQ("line\nfeed\r\x01", records[7].destination.value_or(""));
    EXPECT_EQ(-4, records[7].result);
    EXPECT_EQ(QvtestExecute, records[9].kind);
    EXPECT_EQ(3u, records[9].statusContext);
    EXPECT_EQ(4u, records[9].errorContext);
    EXPECT_TRUE(records[9].bufferGiven);
}

}  // namespace
