#include "Payload.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "FileNames.h"
#include "SystemHandles.h"
#include "Paths.h"
#include "WorkerThreads.h"

namespace qvinstall {
namespace {

// Lists one folder level: its files into files, its sub-folders into folders.
bool ListLevel(const std::string& root, const std::string& relative, std::vector<TPayloadFile>& files,
               std::vector<std::string>& folders) {
    std::string pattern = JoinPath(relative.empty() ? root : JoinPath(root, relative), "*");
    if (pattern.size() > MaxPathLength) return false;
    WIN32_FIND_DATAA data;
    qv::TFindHandle find(FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                          nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return false;
    do {
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
        std::string name = relative.empty() ? std::string(data.cFileName) : relative + "\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            folders.push_back(std::move(name));
        } else {
            std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            files.push_back({std::move(name), size, data.ftLastWriteTime});
        }
    } while (FindNextFileA(find.Get(), &data));
    return GetLastError() == ERROR_NO_MORE_FILES;
}

// Folders waiting to be listed before the walk takes more threads: starting and joining them costs
// more than listing a handful of small folders on the calling thread.
constexpr std::size_t FoldersForThreads = 8;

// Walks a folder tree, on a few threads once it proves large: a large payload has hundreds of
// folders, and each one's opening waits on the file system while the others can be read.
class TFolderWalk {
public:
    explicit TFolderWalk(std::string root) : root_(std::move(root)) { pending_.push_back(""); }

    std::optional<std::vector<TPayloadFile>> Run() {
        // No other thread runs yet, so this part needs no lock.
        while (!failed_ && !pending_.empty() && pending_.size() < FoldersForThreads) {
            std::string relative = std::move(pending_.back());
            pending_.pop_back();
            std::vector<std::string> folders;
            if (!ListLevel(root_, relative, files_, folders)) failed_ = true;
            pending_.insert(pending_.end(), std::make_move_iterator(folders.begin()),
                            std::make_move_iterator(folders.end()));
        }
        if (!failed_ && !pending_.empty()) {
            std::vector<std::thread> threads;
            for (unsigned i = 1; i < WorkerThreadCount(); ++i) threads.emplace_back([this] { Work(); });
            Work();
            for (std::thread& thread : threads) thread.join();
        }
        if (failed_) return std::nullopt;
        // Sorted, so that every run installs in the same order whatever order the folders came in.
        std::sort(files_.begin(), files_.end(),
                  [](const TPayloadFile& a, const TPayloadFile& b) { return a.Relative < b.Relative; });
        return std::move(files_);
    }

private:
    void Work() {
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            changed_.wait(guard, [this] { return failed_ || !pending_.empty() || busy_ == 0; });
            if (failed_ || pending_.empty()) {
                changed_.notify_all();
                return;
            }
            std::string relative = std::move(pending_.back());
            pending_.pop_back();
            ++busy_;
            guard.unlock();
            std::vector<TPayloadFile> files;
            std::vector<std::string> folders;
            bool listed = ListLevel(root_, relative, files, folders);
            guard.lock();
            --busy_;
            if (!listed) failed_ = true;
            files_.insert(files_.end(), std::make_move_iterator(files.begin()),
                          std::make_move_iterator(files.end()));
            pending_.insert(pending_.end(), std::make_move_iterator(folders.begin()),
                            std::make_move_iterator(folders.end()));
            changed_.notify_all();
        }
    }

    const std::string root_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> pending_;
    std::size_t busy_ = 0;
    bool failed_ = false;
    std::vector<TPayloadFile> files_;
};

}  // namespace

std::string PayloadFolder(const std::string& source, std::int32_t code) {
    return JoinPath(source, "payload\\" + std::to_string(code));
}

std::optional<std::vector<TPayloadFile>> ListPayload(const std::string& folder) {
    if (!IsFolder(folder)) return std::nullopt;
    return TFolderWalk(folder).Run();
}

std::uint64_t TotalBytes(const std::vector<TPayloadFile>& files) {
    std::uint64_t total = 0;
    for (const TPayloadFile& file : files) total += file.Size;
    return total;
}

std::int32_t KilobytesOf(std::uint64_t bytes) {
    std::uint64_t kilobytes = (bytes + 1023) / 1024;
    return kilobytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(kilobytes);
}

}  // namespace qvinstall
