// Where the running program's own file is, for what is installed beside it.
#pragma once

#include <filesystem>

namespace ardessa {

// The program's file; empty when the system cannot say.
std::filesystem::path executable_file();

}  // namespace ardessa
