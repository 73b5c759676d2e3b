#include "screens/title/controller.hpp"

#include "build_settings.hpp"
#include "platform/runtime/frames.hpp"
#include "play/roll_forward.hpp"
#include "records/record_text.hpp"
#include "screens/music.hpp"
#include "screens/palette.hpp"
#include "screens/title/rate_prompt.hpp"
#include "state/startup.hpp"

namespace ardessa {

void Controller::on_create() {
    if (game().take_launch()) {
        if (run_startup(state(), services().storage, game().rng(), game().startup_seed()))
            set_timer(RatePromptTimer, seconds_to_frames(0.5));
        if (const LineLog* record = services().history)
            roll_forward_save(state(), services().storage, read_records(*record));
    }
    start_music_if_enabled(*this);
}

void Controller::on_timer(int id) {
    if (id == RatePromptTimer) open_rate_prompt(room());
}

void Controller::on_back() {
    // Where an app may not close itself, Back on the title screen does nothing.
    if (services().app.can_end()) game().end_app();
}

void Controller::on_draw(DrawList& draw) {
    draw.text(settings::kFooterText, 480, 605, Font::Body, Align::Center, palette::kFooter);
}

}  // namespace ardessa
