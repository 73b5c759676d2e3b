#include "platform/sdl/sdl_app.hpp"

namespace ardessa {

int run_window(const Options&, const std::string&, const std::string&) { return 0; }
bool render_png(const DrawList&, const std::string&, const std::string&) { return false; }
std::string user_data_dir() { return "."; }
std::string sdl_platform_name() { return "linux"; }

}  // namespace ardessa
