#include "platform/web/persisting_file_system.hpp"

#include "platform/web/page.hpp"

namespace ardessa {

int PersistingFileSystem::changed(int result) {
    if (result == 0) {
        ++changes_;
        page::persist();
    }
    return result;
}

}  // namespace ardessa
