#include "screens/title/rate_prompt.hpp"

namespace ardessa {

void open_rate_prompt(Room& /*room*/) {}

}  // namespace ardessa
