// What the test engine was asked: every call and callback in order, kept in memory and appended to
// the record file.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "CallRecord.h"

namespace qvtest {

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
