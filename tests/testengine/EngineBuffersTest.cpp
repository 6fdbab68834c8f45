/*
 * Tests how the engine's exports write into caller buffers. get_info copies the scripted bytes as
 * they are, with no NUL added. get_message and the uninstall text of execute write text plus a NUL
 * when there is room for it. Every write is cut to the length the caller gives. Each test scripts
 * the engine, hands over a GuardedBuffer, then checks its content along with guardIntact or
 * untouched.
 */
#include <cstring>
#include <string>

#include "EngineTestSupport.h"

namespace {

class EngineBuffers : public EngineTest {};

// Shared by several tests as a text that exactly fills a message buffer, so a longer one is seen
// to be cut.
const std::string ThreeHundred(300, 'N');

TEST_F(EngineBuffers, GetInfoWritesExactlyTheScriptedBytes) {
    struct Case {
        const char* name;
        std::string scripted;
        std::string expectedHead;  // the buffer's first bytes after the call
    };
    // get_info copies raw bytes: an embedded or leading NUL is written like any other byte and
    // ends nothing, and a text without NUL gets none appended.
    const Case cases[] = {
        {"text with NUL", std::string("C:\\Quorvanta\0", 13), std::string("C:\\Quorvanta\0", 13)},
        {"first byte NUL", std::string("\0rest", 5), std::string("\0rest", 5)},
        {"no NUL", "abc", "abc"},
    };
    for (const Case& c : cases) {
        qvtest::reset();
        qvtest::Script().infoBytes(InfoDestination, 0, c.scripted).apply();
        GuardedBuffer<PathBufferSize> buffer;
        EXPECT_EQ(0, qvs_install_get_info(InfoDestination, 0, buffer.data(), buffer.length())) << c.name;
        EXPECT_EQ(c.expectedHead, buffer.content().substr(0, c.expectedHead.size())) << c.name;
        // The bytes after the scripted head must still be the marker, so a write of the whole
        // buffer length instead of the scripted size would fail here.
        EXPECT_EQ(std::string(PathBufferSize - c.expectedHead.size(), GuardedBuffer<1>::Marker),
                  buffer.content().substr(c.expectedHead.size()))
            << c.name << ": bytes past the scripted ones changed";
        EXPECT_TRUE(buffer.guardIntact()) << c.name;
    }
}

// writeBytes appends no NUL, so a 300-byte value in a buffer of that size fills it exactly.
TEST_F(EngineBuffers, ThreeHundredCharactersWithoutNulFillTheBufferAndNoMore) {
    qvtest::Script()
        .infoBytes(InfoOpName, 1001, ThreeHundred)
        .infoBytes(InfoOpDescription, 1001, std::string(400, 'D'))
        .apply();
    GuardedBuffer<MessageBufferSize> name;
    qvs_install_get_info(InfoOpName, 1001, name.data(), name.length());
    EXPECT_EQ(ThreeHundred, name.content());
    EXPECT_TRUE(name.guardIntact());

    GuardedBuffer<MessageBufferSize> description;
    qvs_install_get_info(InfoOpDescription, 1001, description.data(), description.length());
    // The 400 scripted bytes are cut to the buffer length, leaving 300 'D' and the guard
    // untouched.
    EXPECT_EQ(std::string(300, 'D'), description.content());
    EXPECT_TRUE(description.guardIntact());

    // The caller's length rules, whatever the type's usual buffer size.
    GuardedBuffer<10> small;
    qvs_install_get_info(InfoOpName, 1001, small.data(), small.length());
    EXPECT_EQ(std::string(10, 'N'), small.content());
    EXPECT_TRUE(small.guardIntact());
}

// writeBytes and writeText return early on a null buffer or a length of 0 or less; get_info still
// returns its result, 0 here.
TEST_F(EngineBuffers, NullBufferOrNonPositiveLengthWritesNothing) {
    qvtest::Script().infoBytes(InfoOpName, 1001, "name").message(5, "text").apply();
    GuardedBuffer<MessageBufferSize> buffer;
    EXPECT_EQ(0, qvs_install_get_info(InfoOpName, 1001, nullptr, 300));
    qvs_install_get_info(InfoOpName, 1001, buffer.data(), 0);
    qvs_install_get_info(InfoOpName, 1001, buffer.data(), -1);
    qvs_install_get_message(0, 5, buffer.data(), 0);
    qvs_install_get_message(0, 5, nullptr, 300);
    EXPECT_TRUE(buffer.untouched());
}

// The engine copies the scripted bytes to memory in order, so 0x01020304 lands as 04 03 02 01.
TEST_F(EngineBuffers, InfoSizeWritesFourLittleEndianBytes) {
    qvtest::Script().infoSize(1013, 0x01020304).apply();
    std::uint32_t size = 0;
    EXPECT_EQ(0, qvs_install_get_info(InfoOpSize, 1013, &size, 4));
    EXPECT_EQ(0x01020304u, size);
    GuardedBuffer<2> half;
    qvs_install_get_info(InfoOpSize, 1013, half.data(), half.length());
    // With a length of 2 only the first two of those bytes, 04 03, are written.
    EXPECT_EQ(std::string("\x04\x03", 2), half.content());
    EXPECT_TRUE(half.guardIntact());
}

// writeText adds a NUL after the 25 characters because the buffer has room; past it the marker
// remains.
TEST_F(EngineBuffers, GetMessageWritesTheTextAndANul) {
    qvtest::Script().message(19, "Choose another\n\rdirectory").apply();
    GuardedBuffer<MessageBufferSize> buffer;
    qvs_install_get_message(0, 19, buffer.data(), buffer.length());
    EXPECT_STREQ("Choose another\n\rdirectory", buffer.data());
    EXPECT_EQ(GuardedBuffer<1>::Marker, buffer.bytes[27]);
}

TEST_F(EngineBuffers, GetMessageDefaultsToANamedTextAlsoForHandleZero) {
    GuardedBuffer<MessageBufferSize> buffer;
    // With no script entry for the code, get_message builds the default "Message " plus the code,
    // here "Message -5", whatever the handle.
    qvs_install_get_message(0, -5, buffer.data(), buffer.length());
    EXPECT_STREQ("Message -5", buffer.data());
}

// messageNothing stores an entry with no text, which get_message finds and then writes nothing
// for.
TEST_F(EngineBuffers, GetMessageNothingLeavesTheBufferUntouched) {
    qvtest::Script().messageNothing(31).apply();
    GuardedBuffer<MessageBufferSize> buffer;
    qvs_install_get_message(7, 31, buffer.data(), buffer.length());
    EXPECT_TRUE(buffer.untouched());
}

// A text as long as the length or longer leaves no NUL: writeText writes exactly length bytes and
// stops.
TEST_F(EngineBuffers, GetMessageLongerThanTheBufferFillsItWithoutNul) {
    qvtest::Script().message(1, ThreeHundred + "more").apply();
    GuardedBuffer<MessageBufferSize> buffer;
    qvs_install_get_message(0, 1, buffer.data(), buffer.length());
    EXPECT_EQ(ThreeHundred, buffer.content());
    EXPECT_TRUE(buffer.guardIntact());
}

// execute cuts the text to one less than the path buffer size before writeText, so the NUL always
// fits; 300 'N' become 259 and a NUL.
TEST_F(EngineBuffers, UninstallTextIsCutTo259CharactersAndANul) {
    qvtest::Script().uninstall(ThreeHundred).apply();
    GuardedBuffer<PathBufferSize> buffer;
    qvs_install_execute(0, "s", "d", nullptr, 0, nullptr, 0, buffer.data());
    EXPECT_EQ(ThreeHundred.substr(0, 259), std::string(buffer.data()));
    EXPECT_TRUE(buffer.guardIntact());
}

TEST_F(EngineBuffers, UninstallTextAsScriptedDefaultEmptyOrNothing) {
    GuardedBuffer<PathBufferSize> buffer;
    qvs_install_execute(0, "s", "d", nullptr, 0, nullptr, 0, buffer.data());
    // With no script the uninstall text is empty: only the NUL at byte 0 is written and byte 1
    // keeps the marker.
    EXPECT_EQ('\0', buffer.bytes[0]);
    EXPECT_EQ(GuardedBuffer<1>::Marker, buffer.bytes[1]);

    qvtest::Script().uninstall("\"C:\\Quorvanta\\uninst.log\"").apply();
    GuardedBuffer<PathBufferSize> scripted;
    qvs_install_execute(0, "s", "d", nullptr, 0, nullptr, 0, scripted.data());
    EXPECT_STREQ("\"C:\\Quorvanta\\uninst.log\"", scripted.data());

    // uninstallNothing leaves the uninstall text unset, so execute skips the write.
    qvtest::Script().uninstallNothing().apply();
    GuardedBuffer<PathBufferSize> nothing;
    qvs_install_execute(0, "s", "d", nullptr, 0, nullptr, 0, nothing.data());
    EXPECT_TRUE(nothing.untouched());
    // A null uninstall pointer is skipped by the same check and execute still returns 0.
    EXPECT_EQ(0, qvs_install_execute(0, "s", "d", nullptr, 0, nullptr, 0, nullptr));
}

}  // namespace
