/*
 * Turns the state of the data folder into the stores this launch uses. The constructor opens the
 * folder, then builds the save, the history and the cards around one shared writer; an unusable
 * folder gives read-only or in-memory stores instead. A folder held by another copy gives no
 * stores at all, so taken() must be checked before storage() or history() is dereferenced. The
 * writer can be finished by the owner, the destructor or the exit handler.
 */
#include "app/save_setup.hpp"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/log.hpp"
#include "platform/utf8_path.hpp"
#include "play/kept_cards.hpp"
#include "state/save_file.hpp"

namespace ardessa {

namespace {
constexpr const char* kCardsWhat = "the set of cards of the multi-card screen";

// A process can end through exit() from inside a library, past main's own
// finish (Xlib does so when the display goes away): the save in use then
// still writes what its writer holds.
std::atomic<SaveSetup*> g_in_use{nullptr};

void finish_at_exit() {
    if (SaveSetup* s = g_in_use.exchange(nullptr)) s->finish();
}
}  // namespace

IniOptions game_save_options(bool may_write) {
    IniOptions o;
    o.keys = SaveFile::key_pairs();
    o.may_write = may_write;
    return o;
}

SaveSetup::SaveSetup(const std::string& dir, SaveWriter::Mode mode, FileSystem& files)
    : folder_(dir.empty() ? DataFolder::none("no folder for the save file could be found")
                          : DataFolder::open(path_of_utf8(dir), files)),
      writer_(std::make_unique<SaveWriter>(mode, files)) {
    // The handler is registered once per process, however many objects are built; it finishes only
    // the one g_in_use holds, the latest constructed.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(finish_at_exit); });
    g_in_use.store(this);
    switch (folder_.state()) {
        case DataFolder::State::Taken:
            return;  // the caller says so and leaves
        case DataFolder::State::Ours:
            storage_ = std::make_unique<IniStorage>(folder_.path() / "savedata.ini", *writer_, game_save_options(true));
            // The save comes first because opening the journal takes it as an argument.
            history_ = open_journal(folder_.path() / kHistoryFile, *storage_, *writer_, kHistoryGames);
            cards_.emplace(folder_.path() / kKeptCardsFile, writer_.get(), kCardsWhat, kKeptCardsLargest);
            cards_->load();
            return;
        case DataFolder::State::Unavailable:
            log_error((folder_.path().empty() ? std::string("no data folder")
                                              : "the data folder " + utf8_of_path(folder_.path()) + " cannot be used") +
                      " (" + folder_.why() + "); playing from memory, nothing will be saved");
            // A folder that is cut off gets memory stores even though its path is known.
            if (folder_.path().empty() || folder_.cut_off()) {
                storage_ = IniStorage::in_memory(folder_.why(), folder_.cut_off());
                history_ = std::make_unique<MemoryLineLog>(kHistoryGames);
            } else {  // what is there can still be read
                storage_ =
                    std::make_unique<IniStorage>(folder_.path() / "savedata.ini", *writer_, game_save_options(false));
                history_ = std::make_unique<FileLineLog>(folder_.path() / kHistoryFile, *writer_, kHistoryGames, false);
                cards_.emplace(folder_.path() / kKeptCardsFile, nullptr, kCardsWhat, kKeptCardsLargest);
            }
            return;
    }
}

std::string SaveSetup::why_not_saving() const {
    // Empty for a taken folder too, so an empty answer means the game saves only once taken() is
    // ruled out.
    switch (folder_.state()) {
        case DataFolder::State::Taken:
            return {};
        case DataFolder::State::Unavailable:
            if (folder_.path().empty()) return "no folder for the save could be found";
            return "the folder " + utf8_of_path(folder_.path()) + " cannot be used: " + folder_.why();
        case DataFolder::State::Ours:
            break;
    }
    if (storage_ && !storage_->writes()) return "the save " + utf8_of_path(storage_->path()) + " cannot be read";
    return {};
}

SaveSetup::~SaveSetup() {
    SaveSetup* self = this;
    // Clears the pointer only if it still names this object: with A built, then B, destroying A
    // leaves B registered. A failed exchange overwrites its first argument, hence the local copy.
    g_in_use.compare_exchange_strong(self, nullptr);
    finish();
}

void SaveSetup::finish() { writer_->finish(); }

}  // namespace ardessa
