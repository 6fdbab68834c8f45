/*
 * Runs a fixed pool of threads over one job queue. Submit appends a job under lock_ and wakes one
 * worker. The worker copies the file with CopyFileContents and appends the outcome to done_.
 * WaitDone hands outcomes back one at a time in the order the copies finished, which need not be
 * the order they were submitted. cancelled_ and inProgress_ are atomics read without the lock, so
 * Cancel and BytesInProgress never wait for a copy.
 */
#include "CopyWorkers.h"

#include <chrono>

namespace qvinstall {

TCopyWorkers::TCopyWorkers(unsigned threads) {
    threads_.reserve(threads);
    // threads_ is declared last, so every member a worker touches exists before the first thread
    // starts.
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

TCopyWorkers::~TCopyWorkers() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // closing_ is set under lock_, so a worker between its predicate check and its wait cannot
        // miss the wakeup.
        closing_ = true;
    }
    // Jobs still queued are drained as Stopped rather than copied, and every thread is joined
    // before the members go.
    cancelled_ = true;
    jobReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void TCopyWorkers::Submit(TJob job) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        jobs_.push_back(std::move(job));
    }
    jobReady_.notify_one();
}

std::optional<TCopyWorkers::TDone> TCopyWorkers::WaitDone(DWORD timeoutMs) {
    std::unique_lock<std::mutex> guard(lock_);
    // Returns nothing on timeout; the predicate also covers spurious wakeups.
    if (!doneReady_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return !done_.empty(); }))
        return std::nullopt;
    TDone done = std::move(done_.front());
    done_.pop_front();
    return done;
}

void TCopyWorkers::Cancel() { cancelled_ = true; }

void TCopyWorkers::Work() {
    // Each thread has one buffer that it reuses for all of its jobs.
    std::vector<char> buffer;
    for (;;) {
        TJob job;
        {
            std::unique_lock<std::mutex> guard(lock_);
            jobReady_.wait(guard, [this] { return closing_ || !jobs_.empty(); });
            // The queue is empty here only when closing, so queued jobs are always taken before a
            // thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        TCopyOutcome outcome = cancelled_ ? TCopyOutcome{TCopyResult::Stopped, {}} : Copy(job, buffer);
        {
            std::lock_guard<std::mutex> guard(lock_);
            done_.push_back({job.Index, std::move(job.Target), std::move(outcome)});
        }
        doneReady_.notify_one();
    }
}

TCopyOutcome TCopyWorkers::Copy(const TJob& job, std::vector<char>& buffer) {
    std::uint64_t counted = 0;
    TCopyOutcome result;
    // Nothing may leave a worker thread: a copy that failed for want of memory is a failed write,
    // which the calling thread asks about like any other.
    try {
        result = CopyFileContents(job.Source, job.Target, job.LastWrite, buffer,
                                  [this, &counted](std::uint64_t copied) {
                                      // Adds only the growth since the last report: reports of
                                      // 4096 and then 10000 bytes add 4096 and then 5904.
                                      inProgress_ += copied - counted;
                                      counted = copied;
                                      return !cancelled_;
                                  });
    } catch (...) {
        result = {TCopyResult::TargetFailed, {}};
    }
    // This copy's share is taken away whatever the outcome, so the total counts only copies that
    // are still running.
    inProgress_ -= counted;
    return result;
}

}  // namespace qvinstall
