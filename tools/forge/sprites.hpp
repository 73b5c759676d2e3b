// Renders catalogue sprites and the app icon to PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "assets/catalog.hpp"

namespace forge {

// Frames side by side, each kAssetScale times the logical size. False with a
// message when the sprite is unknown or the file cannot be written.
bool forge_sprite(const ardessa::SpriteInfo& sprite, const std::filesystem::path& file, std::string& error);
bool forge_icon(int size, const std::filesystem::path& file, std::string& error, bool maskable = false);

}  // namespace forge
