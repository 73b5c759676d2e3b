#include "screens/help/controller_help.hpp"

#include "screens/palette.hpp"

namespace ardessa {
namespace {

// Lines are kept short enough to stay well inside the canvas in the body font.
constexpr const char* kHowToPlay =
    "PLACE A BET of 1 to 10 Credits, MARK from 2 to 10 Numbers, then press START.\n"
    "Good Luck! The aim is to hit as many of your picked Numbers as you can, since\n"
    "the more Numbers you hit, the more you win, just like in a Lottery.";

constexpr const char* kAboutPlay =
    "Ardessa has the same odds as the Keno games you would play in a Casino.\n"
    "Play is unlimited, with unlimited Credits: there are no in-app purchases,\n"
    "and no waiting for your Credits to build up hourly or daily.";

constexpr const char* kFeatures =
    "This is a version of standard Video Keno with a few differences of its own,\n"
    "yet it stays close to the game played in the Casino. It features atmospheric\n"
    "Casino background Music, traditional Sound and Graphics, vivid Colours and a\n"
    "complete Statistics record following your play over the lifetime of the game.";

}  // namespace

void ControllerHelp::on_draw(DrawList& draw) {
    draw.text("GAME HELP & RULES", 480, 128, Font::Title, Align::Center, palette::kHeading);
    draw.text(kHowToPlay, 480, 180, Font::Body, Align::Center, palette::kBody);
    draw.text(kAboutPlay, 480, 290, Font::Body, Align::Center, palette::kBody);
    draw.text(kFeatures, 480, 400, Font::Body, Align::Center, palette::kBody);
}

}  // namespace ardessa
