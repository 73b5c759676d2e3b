// Windows' sound systems print nothing of their own.
#include "platform/sdl/quiet_alsa.hpp"

namespace ardessa {

void quiet_alsa() {}

}  // namespace ardessa
