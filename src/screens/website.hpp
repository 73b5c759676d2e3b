// The store button: opens the maker's list of apps in the store of the
// running platform, where there is one.
#pragma once

#include <string_view>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

// The maker's page for a platform name; empty where there is none.
std::string_view maker_page(std::string_view platform);

class Website final : public Control {
public:
    Website();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
