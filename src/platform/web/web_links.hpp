// Links and the app's end in a page. A page cannot close its own tab: the
// platform "web" may not end itself (platforms.hpp).
#pragma once

#include "platform/platforms.hpp"
#include "platform/services.hpp"

namespace ardessa {

class WebLinks final : public Links {
public:
    // In a new tab (or the store app a phone hands the address to).
    void open_url(std::string_view url) override;
};

class WebAppControl final : public AppControl {
public:
    explicit WebAppControl(std::string_view platform) : can_end_(platform_can_end(platform)) {}
    void request_end() override;
    bool can_end() const override { return can_end_; }

private:
    bool can_end_;
};

}  // namespace ardessa
