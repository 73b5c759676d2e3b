#include "platform/web/web_links.hpp"

#include "platform/log.hpp"
#include "platform/web/page.hpp"

namespace ardessa {

void WebLinks::open_url(std::string_view url) { page::open_url(url); }

void WebAppControl::request_end() { log_info("a page cannot close itself; the game stays open"); }

}  // namespace ardessa
