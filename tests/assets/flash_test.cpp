// Nothing on the game screen flashes more than three times a second, in
// full or reduced motion: each image drawn in one place, frame after frame,
// is followed through the draw list, its light measured from its forged
// pixels, and its swings between light and dark counted in every second.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/sprite_pixels.hpp"
#include "play/play_fixture.hpp"

namespace ardessa::test {
namespace {

const std::filesystem::path kAssets = ARDESSA_ASSETS_DIR;

// A swing is a change of relative luminance of at least a tenth, from the
// last turn, with the darker side below 0.8; a flash is two opposing ones.
constexpr double kSwing = 0.1;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The mean relative luminance of an image's frame over its box, over black.
class Light {
public:
    double of(const std::string& sprite, int frame) {
        const std::string key = sprite + "#" + std::to_string(frame);
        if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
        auto& pixels = images_[sprite];
        if (!pixels) pixels = std::make_unique<SpritePixels>(kAssets, sprite);
        double sum = 0;
        int n = 0;
        if (pixels->ok()) {
            const auto& info = pixels->info();
            for (int y = 0; y < info.height; y += 2)
                for (int x = 0; x < info.width; x += 2, ++n) {
                    const Rgba p = pixels->at(frame, x, y);
                    sum += p.a * (0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b));
                }
        }
        return cache_[key] = n ? sum / n : 0;
    }

private:
    std::map<std::string, std::unique_ptr<SpritePixels>> images_;
    std::map<std::string, double> cache_;
};

// Follows every place something is drawn at; counts each place's swings.
class FlashWatch {
public:
    void frame(const std::vector<DrawCommand>& draw) {
        ++now_;
        for (const DrawCommand& c : draw) {
            std::string place;
            double light = 0;
            if (c.kind == DrawCommand::Kind::Sprite) {
                place = c.name + "@" + std::to_string(c.x) + "," + std::to_string(c.y);
                light = light_.of(c.name, c.frame);
            } else if (c.kind == DrawCommand::Kind::Rect) {
                place = "rect@" + std::to_string(c.x) + "," + std::to_string(c.y);
                light = c.color.a / 255.0 *
                        (0.2126 * linear(c.color.r / 255.0) + 0.7152 * linear(c.color.g / 255.0) +
                         0.0722 * linear(c.color.b / 255.0));
            } else {
                continue;
            }
            Track& t = tracks_[place];
            if (t.seen != now_ - 1) t = Track{light, 0, {}, now_};  // it came back: a new series
            t.seen = now_;
            const double change = light - t.turn;
            if (std::abs(change) >= kSwing && std::min(light, t.turn) < 0.8) {
                const int direction = change > 0 ? 1 : -1;
                if (direction != t.direction) {
                    t.swings.push_back(now_);
                    t.direction = direction;
                }
                t.turn = light;
            } else if ((change > 0) == (t.direction > 0) && t.direction != 0) {
                t.turn = light;  // still going the same way: the turn moves with it
            }
            while (!t.swings.empty() && t.swings.front() <= now_ - 60) t.swings.pop_front();
            const int flashes = static_cast<int>(t.swings.size()) / 2;
            if (flashes > worst_) {
                worst_ = flashes;
                worst_place_ = place;
            }
        }
    }
    int worst() const { return worst_; }
    const std::string& worst_place() const { return worst_place_; }

private:
    struct Track {
        double turn = 0;
        int direction = 0;
        std::deque<long long> swings;
        long long seen = -2;
    };
    Light light_;
    std::map<std::string, Track> tracks_;
    long long now_ = 0;
    int worst_ = 0;
    std::string worst_place_;
};

void watch(Table& t, FlashWatch& w, int frames) {
    for (int i = 0; i < frames; ++i) {
        t.h.frames(1);
        w.frame(t.h.draw());
    }
}

TEST(Flashing, NoWinShowHitGlowOrSignFlashesMoreThanThreeTimesASecond) {
    struct Case {
        const char* what;
        std::vector<int> marks, hits;
        int bet_touches;
    };
    const std::vector<Case> cases = {
        {"a small win", {1, 2, 3}, {1, 2}, 1},
        {"a big win", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 1},
        {"the jackpot", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"a loss, the sign between games", {1, 2}, {}, 1},
    };
    for (const bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reduced ? ", reduced motion" : ""));
            Table t;
            t.h.game().set_reduced_motion(reduced);
            t.ready(c.bet_touches, {});
            for (int k : c.marks) t.tap_tile(k);
            t.start().set_number_source(feed(draw_of(c.hits)));
            FlashWatch w;
            watch(t, w, 120);  // the sign, before the draw
            t.h.touch("StartRoll");
            watch(t, w, 60 * 12);  // the draw, the show, the glow after it
            EXPECT_LE(w.worst(), 3) << "at " << w.worst_place();
        }
    }
}

// The light is read from the art: the sign is brighter at the top of its
// glow than at the bottom.
TEST(Flashing, TheLightIsTheArts) {
    Light light;
    EXPECT_GT(light.of("BonusFlash", 0), light.of("BonusFlash", 3) + 0.005);
}

// The count itself: a sign that swings at 4 a second is caught.
TEST(Flashing, AFastSwingIsCaught) {
    FlashWatch w;
    for (int i = 0; i < 120; ++i) {
        DrawList d;
        const auto level = static_cast<std::uint8_t>((i / 7) % 2 ? 255 : 0);
        d.rect(0, 0, 100, 100, Color{level, level, level, 255});
        w.frame(d.commands());
    }
    EXPECT_GT(w.worst(), 3);
}

}  // namespace
}  // namespace ardessa::test
