#include "platform/storage/ini_storage.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {
namespace {

std::string errno_text(int e) { return std::strerror(e); }

bool only_space(std::string_view s) {
    for (const char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

IniStorage::IniStorage() = default;

IniStorage::IniStorage(std::filesystem::path path)
    : path_(std::move(path)), own_writer_(std::make_unique<SaveWriter>(SaveWriter::Mode::Inline)) {
    writer_ = own_writer_.get();
    load();
}

IniStorage::IniStorage(std::filesystem::path path, SaveWriter& writer, IniOptions options)
    : path_(std::move(path)), options_(std::move(options)), writer_(&writer) {
    if (!options_.may_write) memory_only_ = "this copy of the game may not write to its folder";
    load();
}

std::unique_ptr<IniStorage> IniStorage::in_memory(std::string why, bool cut_off) {
    std::unique_ptr<IniStorage> s(new IniStorage());
    s->memory_only_ = std::move(why);
    s->readable_ = !cut_off;
    return s;
}

void IniStorage::unreadable(const std::string& why) {
    readable_ = false;
    log_error("save file " + utf8_of_path(path_) + " cannot be read (" + why +
              "); playing from memory this time, the file is left as it is");
}

void IniStorage::load() {
    FileSystem& files = writer_->file_system();
    const ResolvedPath where = resolve_path(files, path_);
    switch (where.kind) {
        case ResolvedPath::Kind::Missing:
            real_ = path_;  // no file yet: a new player
            break;
        case ResolvedPath::Kind::File: {
            real_ = where.real;
            // Non-blocking and never through a link swapped in meanwhile.
            const int fd = files.open(path_text(real_).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
            if (fd < 0) {
                unreadable(errno_text(errno));
                return;
            }
            struct stat st {};
            bool ok = false;
            if (files.fstat(fd, &st) != 0)
                unreadable(errno_text(errno));
            else if (!S_ISREG(st.st_mode))
                unreadable("not a regular file");
            else
                ok = read_file(fd, st);
            files.close(fd);
            if (!ok) return;
            break;
        }
        default:
            unreadable(where.why);
            return;
    }
    if (memory_only_.empty()) {
        file_ = writer_->add_file(real_, mode_);
        if (const int n = remove_leftover_temps(files, real_))
            log_info("removed " + std::to_string(n) + " temporary file(s) left by an unfinished save");
    }
    settle_damage();
}

bool IniStorage::read_file(int fd, const struct stat& st) {
    FileSystem& files = writer_->file_system();
    mode_ = st.st_mode & 07777;
    const bool whole = static_cast<std::size_t>(st.st_size) <= options_.whole_limit || options_.keys.empty();
    IniDocument::KeepFilter keep;
    if (!whole) {
        // Millions of lines may ask: most are told no by length and first letter.
        keep = [this](std::string_view section, std::string_view key) {
            for (const auto& [s, k] : options_.keys)
                if (k.size() == key.size() && k[0] == key[0] && k == key && s == section) return true;
            return false;
        };
    }
    IniDocument::Reader reader(keep);
    std::string text;
    bool blank = true;
    std::vector<char> buf(whole ? 16384 : 1 << 20);
    for (;;) {
        const ssize_t n = files.read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            unreadable(errno_text(errno));
            return false;
        }
        if (n == 0) break;
        const std::string_view chunk(buf.data(), static_cast<std::size_t>(n));
        if (blank && !only_space(chunk)) blank = false;
        if (whole)
            text.append(chunk);
        else
            reader.feed(chunk);
    }
    streamed_ = !whole;
    blank_ = blank;
    doc_ = whole ? IniDocument::parse(text) : reader.finish();
    return true;
}

void IniStorage::settle_damage() {
    const IniDocument::Census& c = doc_.census();
    if (blank_) {
        // Nothing in it to keep or to judge; a line end of the other kind
        // among the blanks (an LF in a file of CR lines) would read back as
        // binary garbage once the game has written its keys after it.
        doc_.drop_binary_lines();
        return;
    }
    enum class Fix { None, MoveAside, KeepAndRewrite } fix = Fix::None;
    std::string tag = "damaged", what;
    if (c.ours == 0) {
        fix = Fix::MoveAside;
        what = "it holds nothing the game writes";
    } else if (c.binary > 0) {
        fix = Fix::KeepAndRewrite;
        what = "it holds " + std::to_string(c.binary) + " line(s) of binary garbage";
    } else if (streamed_ && c.dropped > 0) {
        fix = Fix::KeepAndRewrite;
        tag = "large";
        what = "it is far larger than any save (" + std::to_string(c.dropped) + " line(s) the game does not use)";
    }
    if (fix == Fix::None) return;
    if (!memory_only_.empty()) {
        log_error("save file " + utf8_of_path(path_) + ": " + what +
                  "; playing from memory, the file is left as it is");
        if (fix == Fix::MoveAside) doc_ = IniDocument();
        doc_.drop_binary_lines();
        return;
    }
    FileSystem& files = writer_->file_system();
    const std::filesystem::path aside = aside_name(files, real_, tag);
    std::string error;
    if (fix == Fix::MoveAside) {
        if (!move_aside(files, real_, aside, error)) {
            unreadable(what + ", and it cannot be moved aside: " + error);
            return;
        }
        log_error("save file " + utf8_of_path(path_) + ": " + what + "; moved to " + utf8_of_path(aside) +
                  " and starting afresh");
        doc_ = IniDocument();
        return;
    }
    if (!keep_copy_aside(files, real_, aside, error)) {
        unreadable(what + ", and no copy of it can be kept: " + error);
        return;
    }
    doc_.drop_binary_lines();
    log_error("save file " + utf8_of_path(path_) + ": " + what + "; the whole file is kept as " + utf8_of_path(aside) +
              " and the save is rewritten with the game's values");
    writer_->submit(file_, doc_.render());
}

double IniStorage::read(std::string_view section, std::string_view key) const { return doc_.read(section, key); }

bool IniStorage::contains(std::string_view section, std::string_view key) const {
    return doc_.contains(section, key);
}

void IniStorage::not_saving(const std::string& why) {
    if (!told_not_saving_) log_error("not saving: " + why + "; the values stay in memory");
    told_not_saving_ = true;
}

void IniStorage::write_group(std::span<const SaveValue> values) {
    for (const auto& v : values) {
        if (!std::isfinite(v.value)) {
            // Would read back as missing: keep what is stored instead.
            log_error("not saving " + std::string(v.section) + "/" + std::string(v.key) + ": not a finite number");
            continue;
        }
        if (v.section.empty() || v.key.empty()) continue;
        doc_.set(v.section, v.key, v.value);
    }
    if (!memory_only_.empty()) return not_saving(memory_only_);
    if (!readable_) return not_saving(utf8_of_path(path_) + " could not be read at start");
    writer_->submit(file_, doc_.render());
}

void IniStorage::flush() {
    if (writer_) writer_->flush();
}

bool IniStorage::last_write_ok() const {
    if (!readable_ || file_ < 0) return false;
    return writer_->last_write_ok(file_);
}

}  // namespace ardessa
