// The chooser's test bed: the application with the real wizard and chooser forms, and helpers that
// act on the program's windows from a second thread while its modal loops run, as a person would.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace chooser_test {

// The thread that created the forms (the test's main thread).
DWORD UiThreadId();

// Polls the condition until it holds or the timeout passes; returns whether it held.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

// A visible top-level window of the UI thread with this caption, or nullptr.
HWND FindTopWindow(const std::string& caption);
// A child window whose "Name" property names it, or nullptr.
HWND FindNamedChild(HWND parent, const std::string& name);
// The window that has the UI thread's keyboard focus.
HWND UiFocus();

struct SeenDialog {
    std::string caption;
    std::string text;
    int type = 0;                      // 1 warning, 2 error, 3 information
    std::vector<std::string> buttons;  // names of the buttons present
};

// Answers every message dialog that the UI thread shows while it lives, by the named button, and
// keeps what each showed. Stop (or the destructor) ends the watch.
class DialogWatcher {
public:
    explicit DialogWatcher(std::string answer = "OK");
    ~DialogWatcher();
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;
    std::vector<SeenDialog> Stop();
    std::vector<SeenDialog> Seen();

private:
    void Run();
    std::string answer_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::thread thread_;
};

// Runs a script on a helper thread while the UI thread shows a modal form; the script's failures
// are collected as texts.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(ModalDriver&)> script);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    void Fail(const std::string& what);
    std::vector<std::string> Join();

private:
    std::mutex mutex_;
    std::vector<std::string> failures_;
    std::thread thread_;
};

}  // namespace chooser_test
