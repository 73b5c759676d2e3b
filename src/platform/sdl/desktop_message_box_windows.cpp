// The message box on Windows: the system's own, on a thread of its own. A
// termination closes its window, which ends the thread.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/log.hpp"
#include "platform/sdl/desktop_message_box.hpp"
#include "platform/termination.hpp"

namespace ardessa {
namespace {

std::wstring wide(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

struct Box {
    std::wstring title, text;
};

DWORD WINAPI show(void* param) {
    const std::unique_ptr<Box> box(static_cast<Box*>(param));
    ::MessageBoxW(nullptr, box->text.c_str(), box->title.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return 0;
}

BOOL CALLBACK close_window(HWND window, LPARAM) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

DesktopMessageBox::DesktopMessageBox(const std::string& title, const std::string& text) {
    auto box = std::make_unique<Box>(Box{wide(title), wide(text)});
    DWORD id = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, show, box.get(), 0, &id);
    if (!thread) {
        log_info("no message box: the thread could not be started (error " + std::to_string(::GetLastError()) + ")");
        return;
    }
    box.release();
    thread_ = thread;
    pid_ = static_cast<pid_t>(id);
}

DesktopMessageBox::~DesktopMessageBox() { take_down(); }

void DesktopMessageBox::take_down() {
    if (!thread_) return;
    // The box may not be up yet: ask again until its thread ends.
    for (int tries = 0; tries < 100; ++tries) {
        ::EnumThreadWindows(static_cast<DWORD>(pid_), close_window, 0);
        if (::WaitForSingleObject(thread_, 20) == WAIT_OBJECT_0) break;
    }
    ::CloseHandle(thread_);
    thread_ = nullptr;
    pid_ = -1;
}

void DesktopMessageBox::wait() {
    while (thread_) {
        if (::WaitForSingleObject(thread_, 20) == WAIT_OBJECT_0) {
            ::CloseHandle(thread_);
            thread_ = nullptr;
            pid_ = -1;
            return;
        }
        if (termination_signal() != 0) return take_down();
    }
}

}  // namespace ardessa
