// The power-cut model: from the file calls a game made, every state of the
// folder that a power cut right after a given call can leave on disk, once
// what was not yet flushed is dropped as the file system may drop it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "reliability/recording_file_system.hpp"

namespace ardessa::reliability {

enum class CrashModel {
    // What POSIX promises and no more: a file's data is on disk once the
    // file is flushed, a folder's entries once the folder is; any of the
    // writes and folder changes since may be lost, each on its own.
    Posix,
    // ext4 with data=ordered: folder changes reach the disk in the order
    // they were made (a journal), a file's flush commits every change made
    // before it, and data written before a change that reached the disk is
    // there too; later writes may be lost.
    Ext4Ordered,
};

const char* model_name(CrashModel model);

// A folder on disk: name -> the file's bytes.
using FolderState = std::map<std::string, std::string>;

// Every distinct folder a power cut right after the first `calls` of `ops`
// (made on a folder that held `start`, all on disk) can leave under `model`.
// At most `cap` ways of dropping are tried at one cut.
std::vector<FolderState> crash_states(const std::map<std::string, RecordingFileSystem::StartFile>& start,
                                      const std::vector<FileOp>& ops, std::size_t calls, CrashModel model,
                                      std::size_t cap = 512);

}  // namespace ardessa::reliability
