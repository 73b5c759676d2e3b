// Checks of the built assets folder against the catalogue, shared by the asset tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/catalog.hpp"

namespace ardessa::test {

// Width and height from a PNG's IHDR chunk; nullopt for anything that is not a PNG.
inline std::optional<std::pair<int, int>> png_size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
                                (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]});
    };
    return std::make_pair(be32(16), be32(20));
}

inline bool non_empty_file(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0 && !ec;
}

// Every catalogue entry whose file is missing, empty or of the wrong size, with the reason.
inline std::vector<std::string> asset_problems(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites,
                                               std::span<const SoundInfo> sounds,
                                               std::span<const std::string_view> fonts) {
    std::vector<std::string> problems;
    for (const auto& s : sprites) {
        auto size = png_size(dir / sprite_file(s.name));
        int want_w = s.frames * s.width * kAssetScale, want_h = s.height * kAssetScale;
        if (!size) {
            problems.push_back(s.name + ": no PNG");
        } else if (size->first != want_w || size->second != want_h) {
            problems.push_back(s.name + ": " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                               ", want " + std::to_string(want_w) + "x" + std::to_string(want_h));
        }
    }
    for (const auto& s : sounds)
        if (!non_empty_file(dir / s.file)) problems.push_back(std::string(s.name) + ": no file " + std::string(s.file));
    for (auto f : fonts)
        if (!non_empty_file(dir / f)) problems.push_back("font " + std::string(f) + " missing");
    return problems;
}

}  // namespace ardessa::test
