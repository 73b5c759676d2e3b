#include "play/entry_reset.hpp"

#include "play/draw.hpp"
#include "state/money.hpp"

namespace ardessa {

void reset_on_entry(GameState& s) {
    s.n.fill(Blank);
    clear_drawn(s);
    s.hitball.fill(0);
    // A denomination outside the table (only an edited file holds one) has
    // been put to 1 at start-up, so the lookup always succeeds here.
    s.denom2 = denom_to_dollars(s.denom).value_or(0.01);
    recompute_credits(s);
    s.ispicking = 0;
    s.rebet_window = false;
    s.numberspicked = 0;
    s.session = 0;
    s.runthru = 0;
    s.same = 0;
    s.shuffleup = 0;
    s.leftside = 0;
    s.falldown = 0;
    s.marked = 0;
    // The classic screen plays one card, its board; the multi-card screen
    // deals its cards after this.
    s.cards.assign(1, Card{});
    s.card = 0;
}

}  // namespace ardessa
