/*
 * Keeps the cards in the game state as the working copy, with the file behind it. keep_cards goes
 * through recall_kept_cards first, so the file has been consulted before anything is compared or
 * written.
 */
#include "screens/multi/card_memory.hpp"

#include "platform/log.hpp"
#include "play/kept_cards.hpp"

namespace ardessa {

const KeptCards& recall_kept_cards(Game& game) {
    GameState& s = game.state();
    if (s.kept_cards) return *s.kept_cards;
    // Filled before the read, so a missing or rejected file leaves empty cards and later calls
    // return above without reading again.
    s.kept_cards.emplace();
    TextFile* file = game.services().cards;
    if (!file) return *s.kept_cards;
    const std::optional<std::string> text = file->read();
    if (!text) return *s.kept_cards;
    std::string why;
    if (std::optional<KeptCards> kept = parse_kept_cards(*text, why))
        s.kept_cards = std::move(*kept);
    else
        log_error("ignoring the multi-card screen's kept cards in " + file->where() + " (" + why +
                  "): the cards start empty, and the file stays as it is until they change");
    return *s.kept_cards;
}

void keep_cards(Game& game) {
    const KeptCards& before = recall_kept_cards(game);
    KeptCards now = kept_cards_of(game.state(), before);
    if (now == before) return;
    // This also changes what before refers to, so the comparison has to come first.
    game.state().kept_cards = now;
    // No bet, no marks: nothing the player set is lost by leaving it unwritten.
    if (now.bet < 1) return;
    if (TextFile* file = game.services().cards) file->write(kept_cards_text(now));
}

}  // namespace ardessa
