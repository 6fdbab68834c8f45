// Worker threads that copy files for an install run, so that the calling thread, which makes every
// callback, only hands out work and collects results. Several copies at once keep the disk busy
// while one file is being opened, renamed or closed.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FileCopy.h"

namespace qvinstall {

class TCopyWorkers {
public:
    struct TJob {
        std::size_t Index;
        std::string Source;
        std::string Target;
        FILETIME LastWrite;
    };
    struct TDone {
        std::size_t Index;
        std::string Target;  // the job's own, handed back so that the caller keeps none while it waits
        TCopyOutcome Outcome;
    };

    explicit TCopyWorkers(unsigned threads);
    ~TCopyWorkers();
    TCopyWorkers(const TCopyWorkers&) = delete;
    TCopyWorkers& operator=(const TCopyWorkers&) = delete;

    void Submit(TJob job);
    // The next finished job, or none when nothing finished within the time given.
    std::optional<TDone> WaitDone(DWORD timeoutMs);
    // Running copies stop and delete what they wrote; jobs not yet started finish as Stopped.
    void Cancel();
    // Bytes that the copies still running have written so far.
    std::uint64_t BytesInProgress() const { return inProgress_.load(); }

private:
    void Work();
    TCopyOutcome Copy(const TJob& job, std::vector<char>& buffer);

    std::mutex lock_;
    std::condition_variable jobReady_;
    std::condition_variable doneReady_;
    std::deque<TJob> jobs_;
    std::deque<TDone> done_;
    bool closing_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> inProgress_{0};
    std::vector<std::thread> threads_;
};

}  // namespace qvinstall
