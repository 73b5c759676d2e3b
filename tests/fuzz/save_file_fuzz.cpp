// Fuzzes the save file's reader and writer with arbitrary bytes as the file:
//  - what a parse reads survives a rewrite: render, parse again, the same
//    values, and the re-parse renders the very same text;
//  - a key written reads back as written and leaves every other key alone;
//  - a rewrite without the binary lines, or with only the game's keys (what
//    the save does with a damaged or oversized file), reads back the same;
//  - the piecewise reader, fed in chunks of any size, agrees with the parse
//    of the whole text;
//  - the save itself on a real file: the bytes found are never lost (left in
//    place or kept aside whole), what the game read is what the next start
//    reads, a write lands, and a second start moves nothing aside.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "state/save_file.hpp"

namespace ardessa::fuzz {
namespace {

namespace fs = std::filesystem;
using Key = std::pair<std::string, std::string>;

// A small generator seeded from the input, so a finding replays exactly.
struct Mixer {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

std::uint64_t hash_of(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

bool same_number(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The game's keys, and the (section, key) pairs the bytes seem to hold.
std::vector<Key> probes_of(std::string_view bytes) {
    std::vector<Key> out = SaveFile::key_pairs();
    std::set<Key> seen(out.begin(), out.end());
    std::string section;
    std::size_t pos = 0;
    while (pos < bytes.size() && out.size() < 96) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view t = trim(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = std::string(trim(t.substr(1, t.size() - 2)));
        } else if (const auto eq = t.find('='); eq != std::string_view::npos) {
            Key k{section, std::string(trim(t.substr(0, eq)))};
            if (seen.insert(k).second) out.push_back(std::move(k));
        }
    }
    return out;
}

std::string show(const Key& k) { return k.first + "/" + k.second; }

// A section and key a writer could name: what the game's own names are made of.
bool writable_name(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Every probe reads the same (value and presence) in both documents.
void check_same_values(const IniDocument& a, const IniDocument& b, const std::vector<Key>& probes, const char* what,
                       const Key* except = nullptr) {
    for (const Key& k : probes) {
        if (except && k == *except) continue;
        FUZZ_CHECK(a.contains(k.first, k.second) == b.contains(k.first, k.second),
                   std::string(what) + ": presence of " + show(k) + " differs");
        FUZZ_CHECK(same_number(a.read(k.first, k.second), b.read(k.first, k.second)),
                   std::string(what) + ": value of " + show(k) + " differs");
    }
}

void check_census(const IniDocument::Census& c) {
    FUZZ_CHECK(c.ours <= c.lines, "more lines of ours than lines");
    FUZZ_CHECK(c.binary <= c.lines, "more binary lines than lines");
    FUZZ_CHECK(c.dropped <= c.lines, "more lines dropped than lines");
}

void check_same_census(const IniDocument::Census& a, const IniDocument::Census& b, const char* what) {
    FUZZ_CHECK(a.lines == b.lines && a.ours == b.ours && a.binary == b.binary && a.dropped == b.dropped &&
                   a.bad_encoding == b.bad_encoding,
               std::string(what) + ": census differs");
}

// A rewrite reads back as the document it came from, and is stable.
void check_rewrite(const IniDocument& doc, const std::vector<Key>& probes, const char* what) {
    const std::string text = doc.render();
    const IniDocument again = IniDocument::parse(text);
    check_same_values(doc, again, probes, what);
    FUZZ_CHECK(again.render() == text, std::string(what) + ": the re-parse renders other text");
}

bool game_key(const std::vector<Key>& keys, std::string_view section, std::string_view key) {
    for (const auto& [s, k] : keys)
        if (k == key && s == section) return true;
    return false;
}

IniDocument read_in_chunks(std::string_view bytes, Mixer& mix, const IniDocument::KeepFilter& keep) {
    IniDocument::Reader reader(keep);
    const std::size_t most = 1 + mix.below(64);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min(bytes.size() - at, 1 + mix.below(most));
        reader.feed(bytes.substr(at, n));
        at += n;
    }
    return reader.finish();
}

// The real calls, but fsync does nothing: durability is the soak's business,
// and the fuzzer must not wait on the disk.
class NoSyncFileSystem final : public ForwardingFileSystem {
public:
    int fsync(int) override { return 0; }
};

fs::path& folder() {
    static fs::path dir;
    return dir;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void empty_folder(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    return out;
}

// The save on a real file, loaded as the game loads it (twice: a restart).
void check_storage(std::string_view bytes, Mixer& mix, const std::vector<Key>& game_keys) {
    static NoSyncFileSystem files;
    const fs::path dir = folder();
    empty_folder(dir);
    const fs::path path = dir / "savedata.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    IniOptions options;
    options.keys = game_keys;
    // Now and then as if the file were far larger than a save: read in
    // pieces. What that rewrites is a save's size, read whole at the next start.
    IniOptions large = options;
    if (mix.below(4) == 0) large.whole_limit = mix.below(bytes.size() + 1);

    SaveWriter writer(SaveWriter::Mode::Inline, files);
    IniStorage first(path, writer, large);
    FUZZ_CHECK(first.loaded(), "a regular file we may write was not loaded");

    // The bytes found are never lost: still in place, or kept aside whole.
    bool kept = false;
    for (const fs::path& p : entries(dir)) {
        const std::string name = p.filename().string();
        FUZZ_CHECK(name == "savedata.ini" || name.starts_with("savedata.ini.damaged-") ||
                       name.starts_with("savedata.ini.large-"),
                   "an unexpected file after loading: " + name);
        if (slurp(p) == bytes) kept = true;
    }
    FUZZ_CHECK(kept || bytes.empty(), "the file's bytes are nowhere after loading");

    // What the game read is on disk: a restart reads the same and moves nothing.
    const std::size_t files_after_first = entries(dir).size();
    {
        SaveWriter writer2(SaveWriter::Mode::Inline, files);
        IniStorage restart(path, writer2, options);
        FUZZ_CHECK(restart.loaded(), "the rewritten file was not loaded");
        for (const auto& [s, k] : game_keys) {
            FUZZ_CHECK(restart.contains(s, k) == first.contains(s, k), "a restart sees " + s + "/" + k + " otherwise");
            FUZZ_CHECK(same_number(restart.read(s, k), first.read(s, k)),
                       "a restart reads " + s + "/" + k + " otherwise");
        }
        FUZZ_CHECK(entries(dir).size() == files_after_first, "a restart moved the rewritten file aside again");
    }

    // A write lands, and leaves the other keys as they were.
    const Key& target = game_keys[mix.below(game_keys.size())];
    const double value = static_cast<double>(static_cast<std::int64_t>(mix.next() % 2000001) - 1000000) / 100.0;
    const SaveValue v{target.first, target.second, value};
    first.write_group(std::span<const SaveValue>(&v, 1));
    FUZZ_CHECK(first.last_write_ok(), "a write to a writable folder failed");
    SaveWriter writer3(SaveWriter::Mode::Inline, files);
    IniStorage after(path, writer3, options);
    FUZZ_CHECK(after.loaded(), "the file after a write was not loaded");
    FUZZ_CHECK(same_number(after.read(target.first, target.second), value), "the value written does not read back");
    for (const auto& [s, k] : game_keys) {
        if (s == target.first && k == target.second) continue;
        FUZZ_CHECK(same_number(after.read(s, k), first.read(s, k)), "a write changed " + s + "/" + k);
    }
}

}  // namespace
}  // namespace ardessa::fuzz

using namespace ardessa;
using namespace ardessa::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    keep_report_channel();
    // In memory where there is such a folder: the target makes and removes files by the thousand.
    std::string base = "/dev/shm";
    struct stat st {};
    if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(base.c_str(), W_OK) != 0)
        base = fs::temp_directory_path().string();
    std::string tmpl = base + "/ardessa-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl.data());
    if (!made) std::abort();
    folder() = made;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Mixer mix{hash_of(bytes)};
    const std::vector<Key> probes = probes_of(bytes);
    static const std::vector<Key> game_keys = SaveFile::key_pairs();

    // Read, rewrite, read again.
    const IniDocument doc = IniDocument::parse(bytes);
    check_census(doc.census());
    FUZZ_CHECK(doc.census().dropped == 0, "lines dropped with no filter");
    check_rewrite(doc, probes, "rewrite");
    {
        // A rewrite may start with a line end of its own (see render()).
        const IniDocument::Census& a = doc.census();
        const IniDocument::Census b = IniDocument::parse(doc.render()).census();
        FUZZ_CHECK(b.ours == a.ours && b.binary == a.binary && b.lines >= a.lines && b.lines <= a.lines + 2,
                   "rewrite: census differs");
    }

    // A write of one key.
    {
        IniDocument written = IniDocument::parse(bytes);
        std::vector<Key> names;
        for (const Key& p : probes)
            if (writable_name(p.first) && writable_name(p.second)) names.push_back(p);
        const Key& k = names[mix.below(names.size())];
        const double value = std::bit_cast<double>(mix.next());
        const double v = std::isfinite(value) ? value : 12.34;
        written.set(k.first, k.second, v);
        const IniDocument back = IniDocument::parse(written.render());
        FUZZ_CHECK(back.contains(k.first, k.second), "a key written is missing: " + show(k));
        FUZZ_CHECK(same_number(back.read(k.first, k.second), v), "a key written reads otherwise: " + show(k));
        check_same_values(doc, back, probes, "write", &k);
        check_rewrite(written, probes, "rewrite after a write");
    }

    // The rewrite of a save with binary garbage among its lines.
    {
        IniDocument clean = IniDocument::parse(bytes);
        clean.drop_binary_lines();
        const IniDocument back = IniDocument::parse(clean.render());
        check_same_values(doc, back, probes, "rewrite without binary lines");
        FUZZ_CHECK(back.census().binary == 0, "binary lines after dropping them");
        check_rewrite(clean, probes, "rewrite without binary lines");
    }

    // The piecewise reader, with and without the filter of an oversized file.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    const IniDocument::KeepFilter keep = [](std::string_view s, std::string_view k) {
        return game_key(game_keys, s, k);
    };
    if (!utf16) {
        const IniDocument pieces = read_in_chunks(bytes, mix, {});
        FUZZ_CHECK(pieces.render() == doc.render(), "the piecewise reader renders other text");
        check_same_census(doc.census(), pieces.census(), "piecewise reader");
        check_same_values(doc, pieces, probes, "piecewise reader");

        const IniDocument filtered = IniDocument::parse(bytes, keep);
        const IniDocument filtered_pieces = read_in_chunks(bytes, mix, keep);
        FUZZ_CHECK(filtered_pieces.render() == filtered.render(), "the filtered piecewise reader renders other text");
        check_same_census(filtered.census(), filtered_pieces.census(), "filtered piecewise reader");
        check_same_values(doc, filtered, game_keys, "filter");
        IniDocument clean = IniDocument::parse(bytes, keep);
        clean.drop_binary_lines();
        check_rewrite(clean, game_keys, "rewrite with the game's keys only");
    }

    check_storage(bytes, mix, game_keys);
    return 0;
}
