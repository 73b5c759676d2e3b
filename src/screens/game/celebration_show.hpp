// What the celebration of a win shows, frame by frame: a pure function of
// the show and its age, so a show always plays the same and drawing it
// changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/object.hpp"
#include "play/board.hpp"
#include "screens/game/celebration_tier.hpp"

namespace ardessa {

struct CelebrationShow {
    CelebrationTier tier = CelebrationTier::None;
    long long paid = 0;       // credits won
    double denom2 = 0;        // dollars a credit, for the amount in cash
    std::optional<Box> band;  // the paid row of the paytable
    const char* band_sprite = "PaidRowShine";
    std::vector<int> hits;  // the numbers hit, smallest first
};

// Where the big-win banner stands when it has landed: over the middle of the board.
inline constexpr double kBannerX = 612;
inline constexpr double kBannerY = 316;

// The amount on the banner `age` frames into the show, in credits: it counts
// up from 0 once the banner has landed and comes to rest on the win.
long long counted_credits(const CelebrationShow& show, int age);

// The banner's amount as text: credits, or dollars as the cash meter shows them.
std::string banner_amount(const CelebrationShow& show, int age, bool in_credits);

// Draws the show as it stands `age` frames after it began (0: the frame of
// settlement). Nothing for a show of no tier or an age past its length.
// With reduced motion a big show is its shade and its banner, still, from
// the frame the banner would have landed, counting up; nothing falls,
// sweeps, flashes or twinkles, and a small show leaves the paid row's band.
void draw_celebration(DrawList& draw, const CelebrationShow& show, int age, bool in_credits,
                      bool reduced_motion = false);

}  // namespace ardessa
