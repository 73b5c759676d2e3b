/*
 * A touch looks up the maker's page by platform name and opens it; names other than android and
 * ios yield an empty view, so the touch gives feedback only.
 */
#include "screens/website.hpp"

#include "build_settings.hpp"

namespace ardessa {

std::string_view maker_page(std::string_view platform) {
    if (platform == "android") return settings::kMakerPageAndroid;
    if (platform == "ios") return settings::kMakerPageIos;
    return {};
}

Website::Website() : Control("Website") { set_sprite("Website"); }

void Website::on_touch() {
    feedback();
    // An empty address (a build without a store) opens nothing.
    const std::string_view url = maker_page(services().platform);
    if (!url.empty()) services().links.open_url(url);
}

void Website::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "MORE GAMES"); }

}  // namespace ardessa
