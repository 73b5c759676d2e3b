#include "game/game.hpp"

#include <array>
#include <string>
#include <utility>

#include "assets/catalog.hpp"
#include "platform/entropy.hpp"
#include "platform/log.hpp"
#include "platform/runtime/frames.hpp"

namespace ardessa {

Game::Game(Services& services, RoomFactory factory, std::optional<std::uint64_t> seed,
           std::optional<std::int64_t> clock)
    : services_(services), factory_(std::move(factory)), seed_(seed), clock_(clock) {}

Game::~Game() = default;

void Game::enter(RoomId id) {
    const bool first = !room_;
    room_.reset();  // leaving destroys every object and its timers first
    room_ = factory_(*this, id);
    room_id_ = id;
    room_->finish_entry();
    if (!first && !room_->title().empty()) announce(room_->title());
}

void Game::announce(std::string text, bool assertive) {
    if (said_.size() >= kKeptAnnouncements) said_.erase(said_.begin());
    said_.push_back({std::move(text), assertive});
}

std::vector<Announcement> Game::take_announcements() { return std::exchange(said_, {}); }

void Game::vibrate(int milliseconds) {
    if (buzzes_.size() >= kKeptAnnouncements) buzzes_.erase(buzzes_.begin());
    buzzes_.push_back(milliseconds);
}

std::vector<int> Game::take_vibrations() { return std::exchange(buzzes_, {}); }

void Game::start(RoomId first_room) {
    enter(first_room);
    draw_.clear();
    room_->draw(draw_);
}

void Game::run_frame(const FrameInput& input) {
    if (ended_) return;
    ++frame_;
    input_ = &input;
    room_->run_frame(input);
    input_ = nullptr;
    if (next_room_ && !ended_) {
        const RoomId next = *next_room_;
        next_room_.reset();
        enter(next);
    }
    draw_.clear();
    room_->draw(draw_);
}

void Game::go_to(RoomId room) {
    if (!leaving()) next_room_ = room;
}

void Game::end_app() {
    if (ended_) return;
    ended_ = true;
    services_.app.request_end();
}

const SpriteInfo* Game::sprite_info(std::string_view name) const { return find_sprite(name); }

std::int64_t Game::record_time() const {
    if (clock_) return *clock_ + frame_ / kFrameRate;
    return services_.clock ? services_.clock() : 0;
}

bool Game::take_launch() {
    if (launched_) return false;
    launched_ = true;
    return true;
}

std::optional<RngSeed> Game::startup_seed() {
    if (seed_) return RngSeed::of_number(*seed_);
    std::array<std::uint8_t, RngSeed::kBytes> bytes{};
    std::string why;
    if (services_.entropy ? services_.entropy(bytes, &why) : read_seed_bytes(bytes, &why))
        return RngSeed::of_bytes(bytes);
    draws_off_ = true;
    log_error("the system gives no random source (" + why + "): the draws are off and no stake is taken");
    return std::nullopt;
}

}  // namespace ardessa
