// Shared pieces of the test engine's own tests: a clean engine per test and a guarded buffer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "TestEngine.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { qvtest::reset(); }
    void TearDown() override { qvtest::reset(); }
};

// A buffer of Size bytes followed by a guard region, both filled with a marker byte, so that a
// write past the buffer shows.
template <std::size_t Size>
struct GuardedBuffer {
    static constexpr char Marker = '\xCD';
    static constexpr std::size_t GuardSize = 64;
    std::array<char, Size + GuardSize> bytes;

    GuardedBuffer() { bytes.fill(Marker); }
    char* data() { return bytes.data(); }
    std::int32_t length() const { return static_cast<std::int32_t>(Size); }
    bool guardIntact() const {
        return std::all_of(bytes.begin() + Size, bytes.end(), [](char c) { return c == Marker; });
    }
    bool untouched() const {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == Marker; });
    }
    std::string content() const { return std::string(bytes.data(), Size); }
};
