// Links and the app's end in a page. A page cannot close its own tab, so
// the app never ends itself there.
#pragma once

#include "platform/services.hpp"

namespace ardessa {

class WebLinks final : public Links {
public:
    // In a new tab (or the store app a phone hands the address to).
    void open_url(std::string_view url) override;
};

class WebAppControl final : public AppControl {
public:
    void request_end() override;
    bool can_end() const override { return false; }
};

}  // namespace ardessa
