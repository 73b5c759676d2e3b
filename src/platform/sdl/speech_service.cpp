#include <dlfcn.h>
#include <libspeechd.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log.hpp"
#include "platform/sdl/voice.hpp"
#include "platform/termination.hpp"

namespace ardessa {

namespace {

// How long the game, closing, waits for the voice's thread to let go of the
// service; a service that hangs is left behind, never waited for.
constexpr auto kCloseWait = std::chrono::seconds(2);

// The client library's calls, looked up once it is loaded: loaded at run
// time, so that the game runs where speech-dispatcher is not installed, and
// the library (with what it brings) is in the process only for a player
// who turns speech on.
struct Library {
    void* handle = nullptr;
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_close) close = nullptr;

    bool load(const char* name, std::string& why) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* e = dlerror();
            why = e ? e : "it cannot be loaded";
            return false;
        }
        open = reinterpret_cast<decltype(open)>(dlsym(handle, "spd_open2"));
        say = reinterpret_cast<decltype(say)>(dlsym(handle, "spd_say"));
        cancel = reinterpret_cast<decltype(cancel)>(dlsym(handle, "spd_cancel"));
        close = reinterpret_cast<decltype(close)>(dlsym(handle, "spd_close"));
        if (open && say && cancel && close) return true;
        why = std::string(name) + " lacks the calls the game uses";
        return false;
    }
};

struct Line {
    std::string text;
    bool urgent = false;
};

// What the game's thread and the voice's share.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Line> waiting;
    bool closing = false;
    bool ended = false;
};

// The voice's thread: connects (speechd starts the service if it is not
// running, which can take a moment), then sends each text as it comes.
// Polite texts go at the priority "message", which speechd says in turn
// after one another ("text" would drop all but the latest); an urgent one
// cancels what this game has said or queued and goes at "important", which
// is said at once and never cut.
void speak(const std::shared_ptr<Shared>& shared, const std::string& library) {
    Library lib;
    std::string why;
    SPDConnection* connection = nullptr;
    if (!lib.load(library.c_str(), why)) {
        log_info("no speech: speech-dispatcher's client library is not to be had (" + why +
                 "); the game plays on silent");
    } else {
        char* error = nullptr;
        // A service the connection starts inherits this thread's mask: it
        // is to take signals as any process does (a quit signal that lands
        // here meanwhile is seen by the game's loop all the same), but for
        // SIGPIPE, which would end the game on a write to a service gone.
        sigset_t pipe_only, kept;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        pthread_sigmask(SIG_SETMASK, &pipe_only, &kept);
        connection = lib.open("ardessa", "window", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        pthread_sigmask(SIG_SETMASK, &kept, nullptr);
        if (!connection) {
            std::string said = error ? error : "no answer";
            while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
            for (char& c : said)
                if (c == '\n') c = ' ';
            log_info("no speech: speech-dispatcher cannot be reached (" + said + "); the game plays on silent");
        }
        std::free(error);
    }
    for (;;) {
        std::unique_lock lock(shared->mutex);
        shared->changed.wait(lock, [&] { return shared->closing || !shared->waiting.empty(); });
        if (shared->closing) break;
        Line line = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        lock.unlock();
        if (!connection) continue;  // silent: what comes is dropped
        if (line.urgent) lib.cancel(connection);
        if (lib.say(connection, line.urgent ? SPD_IMPORTANT : SPD_MESSAGE, line.text.c_str()) < 0) {
            log_info("no speech: speech-dispatcher stopped answering; the game plays on silent");
            lib.close(connection);
            connection = nullptr;
        }
    }
    if (connection) lib.close(connection);
    // The library stays loaded: speechd's own threads may outlive the close.
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->changed.notify_all();
}

class SpeechServiceVoice final : public Voice {
public:
    explicit SpeechServiceVoice(const char* library) : shared_(std::make_shared<Shared>()) {
        try {
            thread_ = thread_without_signals([shared = shared_, name = std::string(library)] { speak(shared, name); });
        } catch (const std::system_error& e) {
            log_info(std::string("no speech: no thread to be had for it (") + e.what() + "); the game plays on silent");
        }
    }
    ~SpeechServiceVoice() override {
        if (!thread_.joinable()) return;
        std::unique_lock lock(shared_->mutex);
        shared_->closing = true;
        shared_->changed.notify_all();
        const bool ended = shared_->changed.wait_for(lock, kCloseWait, [&] { return shared_->ended; });
        lock.unlock();
        if (ended)
            thread_.join();
        else
            thread_.detach();  // it holds its share of what it uses
    }

    void say(std::string text, bool urgent) override {
        if (!thread_.joinable()) return;
        std::lock_guard lock(shared_->mutex);
        if (urgent) shared_->waiting.clear();
        shared_->waiting.push_back({std::move(text), urgent});
        while (shared_->waiting.size() > kMostWaitingTexts) shared_->waiting.pop_front();
        shared_->changed.notify_one();
    }

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<Voice> speech_service_voice(const char* library) {
    return std::make_unique<SpeechServiceVoice>(library);
}

}  // namespace ardessa
