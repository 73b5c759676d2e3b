#include "assets/catalog.hpp"

#include <vector>

#include "platform/runtime/canvas.hpp"

namespace ardessa {
namespace {

std::vector<SpriteInfo> build_sprites() {
    std::vector<SpriteInfo> s = {
        // Screen backgrounds.
        {"BgTitle", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgStats", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgHelp", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgGame", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgRecall", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgOdds", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgMulti", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        {"BgNumbers", 1, kCanvasWidth, kCanvasHeight, 0, 0},
        // Title screen.
        {"Play", 6, 260, 84, 0, 0},
        {"Info", 1, 64, 64, 0, 0},
        {"Music", 2, 56, 56, 0, 0},
        {"Sound", 2, 56, 56, 0, 0},
        {"Website", 1, 200, 56, 0, 0},
        // Statistics screen.
        {"Go", 4, 220, 70, 0, 0},
        {"Return", 1, 150, 56, 0, 0},
        {"De1", 2, 80, 52, 0, 0},
        {"De2", 2, 80, 52, 0, 0},
        {"De5", 2, 80, 52, 0, 0},
        {"De10", 2, 80, 52, 0, 0},
        {"De25", 2, 80, 52, 0, 0},
        {"De50", 2, 80, 52, 0, 0},
        {"De100", 2, 80, 52, 0, 0},
        {"RecallButton", 1, 200, 56, 0, 0},
        {"MultiCardButton", 1, 190, 56, 0, 0},
        // Recall screen: back to the statistics, the older and the newer game.
        {"RecallBack", 1, 150, 44, 0, 0},
        {"RecallPrevious", 2, 150, 44, 0, 0},
        {"RecallNext", 2, 150, 44, 0, 0},
        // From the recall to the numbers drawn.
        {"NumbersButton", 1, 220, 44, 0, 0},
        // Help screen: the way to the odds (the odds screen's spot counts below).
        {"OddsButton", 1, 200, 56, 0, 0},
        // Game screen controls.
        {"HomeButton", 1, 64, 64, 0, 0},
        {"BetOne", 2, 96, 56, 0, 0},
        {"BetMax", 2, 96, 56, 0, 0},
        {"StartRoll", 2, 130, 56, 0, 0},
        {"QuickPick", 2, 96, 56, 0, 0},
        {"Erase", 2, 88, 56, 0, 0},
        {"SpeedPick", 3, 80, 56, 0, 0},
        {"OpenButtonLong", 1, 180, 46, 0, 0},
        // Autoplay: usable, not usable, running (its labels drawn as text); the counts it offers.
        {"AutoPlay", 3, 88, 46, 0, 0},
        {"Auto5", 1, 88, 40, 0, 0},
        {"Auto10", 1, 88, 40, 0, 0},
        {"Auto25", 1, 88, 40, 0, 0},
        {"Auto50", 1, 88, 40, 0, 0},
        {"BonusFlash", 6, 180, 60, 0, 0},
        {"BonusText", 10, 180, 48, 0, 0},
        // Board.
        {"Wheel", 2, 40, 42, 0, 0},
        // Four-card screen: back to the statistics. Each card's marker on the
        // board and mark on its small card (marked, hit), and its small card,
        // which selects it (usable, not usable, on the board).
        {"MultiCardBack", 1, 92, 52, 0, 0},
        // Its card tools under the small cards (usable, not usable).
        {"PickAllButton", 2, 60, 24, 0, 0},
        {"CopyAllButton", 2, 60, 24, 0, 0},
        {"EraseAllButton", 2, 60, 24, 0, 0},
        // Tube and decorations.
        {"FalseTop", 1, 220, 8, 0, 0},
        {"Machine", 8, 96, 96, 0, 0},
        // Placed at (0, 0) but drawn in the top strip, over the logo.
        {"Crown", 1, 300, 88, -400, -4},
        {"sAlien", 8, 300, 88, -400, -4},
        // The glow over a hit number, placed at its tile.
        {"HitGlow", 16, 76, 64, 9, 9},
        // The celebration of a win: a burst at each hit tile, the shine of
        // the paid row (placed at its band), the shade over the numbers that missed
        // (placed at their tiles), and the big-win show, placed by
        // the centre of each piece (the beam by its top centre).
        {"HitBurst", 12, 100, 88, 21, 21},
        {"TileShade", 4, 58, 46, 0, 0},
        {"PaidRowShine", 15, 192, 40, 3, 7},
        // The same shine round a small card of the multi-card screen that paid most.
        {"CardShine", 15, 101, 52, 3, 7},
        {"WinRays", 8, 440, 300, 220, 150},
        {"WinBanner", 2, 400, 132, 200, 66},
        {"WinCoin", 8, 34, 34, 17, 17},
        {"WinSpark", 8, 28, 28, 14, 14},
        {"WinBeam", 1, 72, kCanvasHeight, 36, 0},
        // Dialogs: placed by their centre.
        {"MessageBox", 1, 540, 260, 270, 130},
        {"MessageBox2", 1, 580, 420, 290, 210},
        {"YesButton", 1, 104, 44, 52, 22},
        {"NoButton", 1, 104, 44, 52, 22},
    };
    for (int i = 1; i <= kCardLooks; ++i) {
        s.push_back({"CardMark" + std::to_string(i), 2, 40, 42, 0, 0});
        s.push_back({"CardDot" + std::to_string(i), 2, 9, 9, 0, 0});
        s.push_back({"CardTab" + std::to_string(i), 3, 94, 38, 0, 0});
    }
    for (int k = 1; k <= 80; ++k) s.push_back({"Normal" + std::to_string(k), 4, kTileWidth, kTileHeight, 0, 0});
    for (int k = 1; k <= 80; ++k) s.push_back({"Bs" + std::to_string(k), 2, 40, 40, 0, 0});
    // The odds screen's spot counts, 2 to 10: usable, and lit while on view.
    for (int k = 2; k <= 10; ++k) s.push_back({"OddsSpots" + std::to_string(k), 2, 76, 48, 0, 0});
    return s;
}

const std::vector<SpriteInfo>& sprites() {
    static const std::vector<SpriteInfo> table = build_sprites();
    return table;
}

constexpr SoundInfo kSounds[] = {
    {"MenuSelect", "sounds/MenuSelect.wav", false},
    {"Ding", "sounds/Ding.wav", false},
    {"Dong", "sounds/Dong.wav", false},
    {"Win", "sounds/Win.wav", false},
    {"WinJackpot", "sounds/WinJackpot.wav", false},
    {"Lose", "sounds/Lose.wav", false},
    {kBackgroundMusic, "music/BackgroundMusic1.ogg", true},
};

constexpr FontInfo kFonts[] = {
    {Font::Body, "fonts/DejaVuSans-Bold.ttf", 15, 22},
    {Font::Title, "fonts/DejaVuSerif-Bold.ttf", 30, 36},
    {Font::Meter, "fonts/DejaVuSans-Bold.ttf", 22, 28},
};

}  // namespace

const ArtList& art_list() {
    static const ArtList list{sprites(), kSounds, kFonts, "sprites", "icons/ardessa-64.png"};
    return list;
}

std::span<const SpriteInfo> all_sprites() { return art_list().sprites; }

const SpriteInfo* find_sprite(std::string_view name) { return art_list().find_sprite(name); }

std::span<const SoundInfo> all_sounds() { return art_list().sounds; }

const SoundInfo* find_sound(std::string_view name) { return art_list().find_sound(name); }

const FontInfo& font_info(Font font) { return art_list().font(font); }

std::string sprite_file(std::string_view name) { return art_list().sprite_file(name); }

}  // namespace ardessa
