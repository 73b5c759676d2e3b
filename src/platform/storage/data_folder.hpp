// The game's data folder, held by one copy of the game at a time: advisory
// locks on the folder itself and on a lock file inside it (the one older
// copies take), from start-up to exit. A lock file that cannot be used (a
// folder or a link in its place, an open that fails) is left as it is: the
// folder's lock then holds alone. A second
// copy on the same folder learns that it is taken and must write nothing
// there and delete nothing there.
#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/file_system.hpp"

namespace ardessa {

class DataFolder {
public:
    enum class State {
        Ours,         // created if need be, and locked by this copy
        Taken,        // another copy of the game holds it
        Unavailable,  // it cannot be made or written: play from memory
    };

    // Creates `dir` (and its parents) if need be and takes its lock.
    static DataFolder open(const std::filesystem::path& dir, FileSystem& fs = posix_file_system());
    // No folder at all (none could be found): play from memory.
    static DataFolder none(std::string why);

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&&) = delete;
    ~DataFolder();

    State state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }
    // Why the folder is not ours, for the log and the player.
    const std::string& why() const { return why_; }
    // The folder is a link to a place that is not there (a drive not
    // mounted yet): a save may be waiting there, so the player is not new.
    bool cut_off() const { return cut_off_; }

    static constexpr const char* kLockName = "ardessa.lock";

private:
    DataFolder(State state, std::filesystem::path path, std::string why, int fd = -1, bool cut_off = false);

    State state_;
    std::filesystem::path path_;
    std::string why_;
    int fd_ = -1;         // the lock file
    int folder_fd_ = -1;  // the folder
    bool cut_off_ = false;
    FileSystem* fs_ = nullptr;
};

}  // namespace ardessa
