#include "reliability/crash_states.hpp"

#include <set>
#include <utility>

namespace ardessa::reliability {
namespace {

struct SimFile {
    std::string now;                // as the running game saw it
    std::string flushed;            // as of its last flush (or as found)
    std::vector<std::pair<std::size_t, std::string>> since;  // (call, content) of each write since
};

struct Folder {
    std::map<int, SimFile> files;
    std::map<std::string, int> names;    // as the running game saw them
    std::map<std::string, int> durable;  // as of the folder's last flush
    std::vector<std::pair<std::size_t, FileOp>> pending;  // folder changes since that flush
    std::size_t last_commit = 0;         // the call of that flush
};

void change(std::map<std::string, int>& names, const FileOp& op) {
    switch (op.kind) {
        case FileOp::Kind::Create:
            names[op.name] = op.file;
            break;
        case FileOp::Kind::Rename: {
            const auto it = names.find(op.name);
            if (it == names.end()) break;  // what it moved never reached the disk
            const int f = it->second;
            names.erase(it);
            names[op.to] = f;
            break;
        }
        case FileOp::Kind::Link: {
            const auto it = names.find(op.name);
            if (it != names.end()) names[op.to] = it->second;
            break;
        }
        case FileOp::Kind::Unlink:
            names.erase(op.name);
            break;
        default:
            break;
    }
}

void commit(Folder& d, std::size_t call) {
    d.durable = d.names;
    d.pending.clear();
    d.last_commit = call;
}

Folder replay(const std::map<std::string, RecordingFileSystem::StartFile>& start, const std::vector<FileOp>& ops,
              std::size_t calls, CrashModel model) {
    Folder d;
    for (const auto& [name, f] : start) {
        d.files[f.file] = {f.text, f.text, {}};
        d.names[name] = f.file;
    }
    d.durable = d.names;
    for (std::size_t i = 0; i < calls && i < ops.size(); ++i) {
        const FileOp& op = ops[i];
        switch (op.kind) {
            case FileOp::Kind::Create:
                d.files[op.file] = {};
                change(d.names, op);
                d.pending.emplace_back(i, op);
                break;
            case FileOp::Kind::Write: {
                SimFile& f = d.files[op.file];
                if (f.now.size() < op.offset + op.data.size()) f.now.resize(op.offset + op.data.size());
                f.now.replace(op.offset, op.data.size(), op.data);
                f.since.emplace_back(i, f.now);
                break;
            }
            case FileOp::Kind::Truncate: {
                SimFile& f = d.files[op.file];
                f.now.clear();
                f.since.emplace_back(i, f.now);
                break;
            }
            case FileOp::Kind::SyncFile: {
                SimFile& f = d.files[op.file];
                f.flushed = f.now;
                f.since.clear();
                // ext4 commits its journal, and every folder change with it.
                if (model == CrashModel::Ext4Ordered) commit(d, i);
                break;
            }
            case FileOp::Kind::SyncFolder:
                commit(d, i);
                break;
            case FileOp::Kind::Rename:
            case FileOp::Kind::Link:
            case FileOp::Kind::Unlink:
                change(d.names, op);
                d.pending.emplace_back(i, op);
                break;
        }
    }
    return d;
}

// The content of `f` on disk when data written before call `before` is
// there for sure, and `latest` says whether the rest made it too.
const std::string& content(const SimFile& f, std::size_t before, bool latest) {
    if (latest && !f.since.empty()) return f.since.back().second;
    const std::string* out = &f.flushed;
    for (const auto& [call, text] : f.since)
        if (call < before) out = &text;
    return *out;
}

}  // namespace

const char* model_name(CrashModel model) { return model == CrashModel::Posix ? "POSIX" : "ext4 ordered"; }

std::vector<FolderState> crash_states(const std::map<std::string, RecordingFileSystem::StartFile>& start,
                                      const std::vector<FileOp>& ops, std::size_t calls, CrashModel model,
                                      std::size_t cap) {
    const Folder d = replay(start, ops, calls, model);
    std::vector<int> unflushed;
    for (const auto& [id, f] : d.files)
        if (!f.since.empty()) unflushed.push_back(id);
    const std::size_t changes = d.pending.size();

    std::set<FolderState> seen;
    std::vector<FolderState> out;
    const auto emit = [&](const std::map<std::string, int>& names, std::size_t before, unsigned long latest_mask) {
        FolderState state;
        for (const auto& [name, id] : names) {
            const SimFile& f = d.files.at(id);
            std::size_t k = 0;
            bool latest = false;
            for (; k < unflushed.size(); ++k)
                if (unflushed[k] == id) latest = (latest_mask >> k) & 1UL;
            state[name] = content(f, before, latest);
        }
        if (seen.insert(state).second) out.push_back(std::move(state));
    };
    const unsigned long data_ways = unflushed.size() >= 8 ? 256UL : 1UL << unflushed.size();
    std::size_t tried = 0;
    if (model == CrashModel::Posix) {
        // Any of the folder changes, each on its own, and any file's writes.
        const unsigned long change_ways = changes >= 8 ? 256UL : 1UL << changes;
        for (unsigned long kept = 0; kept < change_ways && tried < cap; ++kept) {
            std::map<std::string, int> names = d.durable;
            for (std::size_t k = 0; k < changes && k < 8; ++k)
                if ((kept >> k) & 1UL) change(names, d.pending[k].second);
            // Only a flush keeps a file's data: nothing written since is sure.
            for (unsigned long latest = 0; latest < data_ways && tried < cap; ++latest, ++tried)
                emit(names, 0, latest);
        }
        return out;
    }
    // The folder changes up to some point, in order, and the data written
    // before that point; later writes may or may not have made it.
    for (std::size_t kept = 0; kept <= changes && tried < cap; ++kept) {
        std::map<std::string, int> names = d.durable;
        for (std::size_t k = 0; k < kept; ++k) change(names, d.pending[k].second);
        const std::size_t before = kept == 0 ? d.last_commit : d.pending[kept - 1].first;
        for (unsigned long latest = 0; latest < data_ways && tried < cap; ++latest, ++tried)
            emit(names, before, latest);
    }
    return out;
}

}  // namespace ardessa::reliability
