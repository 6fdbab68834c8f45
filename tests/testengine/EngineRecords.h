// What the test engine was asked: every call and callback in order, kept in memory and appended to
// the record file.
#pragma once

#include <cstdint>
#include <deque>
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

// One line that stands for the record (the format is described in TestEngineControl.h).
std::string recordText(const CallRecord& record);

// Null pointer: none.
std::optional<std::string> optionalText(const char* text);

// Names one stored record; it goes stale when the records are cleared.
struct RecordRef {
    std::size_t generation = 0;
    std::size_t index = 0;
};

class Recorder {
public:
    // Stores the record and appends its line to the record file.
    RecordRef add(CallRecord record);
    // The record, or null when the records were cleared since it was added (a reset from a hook).
    CallRecord* find(RecordRef ref);
    const CallRecord* at(std::size_t index) const;
    std::size_t size() const { return records_.size(); }
    void clear();
    void setFile(std::optional<std::string> path) { file_ = std::move(path); }
    void appendLine(const std::string& line) const;

private:
    // A deque keeps each record in place, so texts handed out stay valid while records are added.
    std::deque<CallRecord> records_;
    std::size_t generation_ = 0;
    std::optional<std::string> file_;
};

}  // namespace qvtest
