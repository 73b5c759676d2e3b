// A save file that holds nothing and keeps nothing, for tests of the runtime.
#pragma once

#include "platform/services.hpp"

namespace ardessa::test {

class NullStorage final : public Storage {
public:
    double read(std::string_view, std::string_view) const override { return 0; }
    bool contains(std::string_view, std::string_view) const override { return false; }
    void write_group(std::span<const SaveValue>) override {}
};

}  // namespace ardessa::test
