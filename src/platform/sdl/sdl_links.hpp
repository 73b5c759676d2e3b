// Store and web addresses, handed to the system's opener.
#pragma once

#include "platform/services.hpp"

namespace ardessa {

class SdlLinks final : public Links {
public:
    // A failure is logged; the game goes on as if the page had opened.
    void open_url(std::string_view url) override;
};

}  // namespace ardessa
