// One engine call or callback as the test engine records it; shared by the engine DLL and the
// test-side helpers that copy records out of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvtest {

struct CallRecord {
    std::int32_t kind = 0;
    std::int32_t infoType = 0;
    std::int32_t code = 0;
    std::int32_t percent = 0;
    std::int32_t bufferLength = 0;
    bool bufferGiven = false;
    bool handleAddressGiven = false;
    std::uint32_t handle = 0;
    std::optional<std::string> source;
    std::optional<std::string> destination;
    bool statusCallbackGiven = false;
    std::uint32_t statusContext = 0;
    bool errorCallbackGiven = false;
    std::uint32_t errorContext = 0;
    std::optional<std::string> text;
    std::int32_t step = 0;
    std::optional<std::int32_t> answer;
    std::optional<std::int32_t> result;
};

}  // namespace qvtest
