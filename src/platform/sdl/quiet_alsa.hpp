// Keeps the sound library that SDL loads from printing its own messages.
#pragma once

namespace ardessa {

void quiet_alsa();

}  // namespace ardessa
