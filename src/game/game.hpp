// The running game: the one GameState, the random generator, the services,
// and the frame loop that every front end (window, script, tests) calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/room_id.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/room.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"
#include "state/rng.hpp"

namespace ardessa {

class Game final : public RoomHost {
public:
    using RoomFactory = std::function<std::unique_ptr<Room>(Game&, RoomId)>;

    // `seed`: a fixed seed for scripted runs; without one, start-up seeds
    // from a varying source. `clock`: the time the records of games are
    // stamped from, advancing with the frames, for a run that must replay
    // byte for byte; without one, the services' clock.
    Game(Services& services, RoomFactory factory, std::optional<std::uint64_t> seed = std::nullopt,
         std::optional<std::int64_t> clock = std::nullopt);
    ~Game() override;

    // Enter the first room (its creation handlers run) and draw it.
    void start(RoomId first_room);

    // One frame, in this order: the room's phases (input, timers, step and
    // motion, overlaps, animation, removal and creation; see Room::run_frame),
    // then a requested change of room, then the draw of the room now current.
    void run_frame(const FrameInput& input);

    // Ask to change room after this frame. The first request of a frame wins;
    // once made, no further handler of the room runs in this frame.
    void go_to(RoomId room);
    // Ask the platform to end the app; like leaving, it stops this frame's handlers.
    void end_app();
    bool ended() const { return ended_; }

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    Rng& rng() { return rng_; }
    Services& services() override { return services_; }
    long long frame() const override { return frame_; }
    bool leaving() const override { return next_room_.has_value() || ended_; }
    const SpriteInfo* sprite_info(std::string_view name) const override;

    Room& room() { return *room_; }
    // The screen on view.
    RoomId room_id() const { return room_id_; }
    const Room& room() const { return *room_; }
    const DrawList& draw_list() const { return draw_; }
    // The input of the frame being run (empty between frames).
    const FrameInput& input() const { return input_ ? *input_ : kNoInput; }

    // When a game settled now is stamped: seconds since 1970 UTC.
    std::int64_t record_time() const;

    // Say something to the player (see Announcement); a new screen is said
    // by its title as it comes on view.
    void announce(std::string text, bool assertive = false);
    // How much is said of a draw (the player's choice, kept by the front end).
    Telling telling() const { return telling_; }
    void set_telling(Telling telling) { telling_ = telling; }
    // What was said since the last call, oldest first. Only the latest
    // kKeptAnnouncements are kept for a front end that never asks.
    std::vector<Announcement> take_announcements();
    static constexpr std::size_t kKeptAnnouncements = 64;
    // A short buzz of the device, for a win worth it (the front end decides
    // whether the device has one). What was asked since the last call.
    void vibrate(int milliseconds);
    std::vector<int> take_vibrations();

    // Less motion on the screen: the shows of a win keep their banner and
    // count-up and drop what falls, sweeps and twinkles.
    bool reduced_motion() const { return reduced_motion_; }
    void set_reduced_motion(bool reduced) { reduced_motion_ = reduced; }

    // The start-up sequence runs once per launch: true the first time only.
    bool take_launch();
    // The seed start-up uses: the fixed one, or every bit of the generator's
    // state from the system's random source. None when the system gives none:
    // the draws are then off for the launch, said once in the log.
    std::optional<RngSeed> startup_seed();
    // No random source this launch: nothing is drawn (START and Quick Pick
    // are refused, so no stake is taken), and the game screens say so.
    bool draws_off() const { return draws_off_; }

private:
    void enter(RoomId room);

    Services& services_;
    RoomFactory factory_;
    std::optional<std::uint64_t> seed_;
    std::optional<std::int64_t> clock_;
    GameState state_;
    Rng rng_;
    std::unique_ptr<Room> room_;
    std::optional<RoomId> next_room_;
    RoomId room_id_ = RoomId::GameStart;
    DrawList draw_;
    const FrameInput* input_ = nullptr;
    static inline const FrameInput kNoInput{};
    long long frame_ = 0;
    bool ended_ = false;
    bool launched_ = false;
    bool reduced_motion_ = false;
    bool draws_off_ = false;
    std::vector<Announcement> said_;
    Telling telling_ = Telling::EveryBall;
    std::vector<int> buzzes_;
};

}  // namespace ardessa
