#include "state/startup.hpp"

#include <cmath>
#include <string>

#include "platform/log.hpp"
#include "platform/real_text.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

bool valid_pref(SaveKey key, double v) {
    if (key == SaveKey::denom) return is_denomination(v);
    if (key == SaveKey::speedpick) return v == 1 || v == 2 || v == 3;
    return v == 1 || v == 2;  // on/off switches, the two themes, credits/cash
}

constexpr long long kMaxLaunches = 9007199254740991LL;  // 2^53 - 1: one more is still exact

}  // namespace

long long launch_count_of(double stored) {
    if (!(stored > 0)) return 0;  // negative, 0 (and NaN, which the file never yields)
    if (stored >= static_cast<double>(kMaxLaunches)) return kMaxLaunches;
    const auto whole = static_cast<long long>(std::floor(stored));
    return whole < 1 ? 1 : whole;
}

bool run_startup(GameState& s, Storage& storage, Rng& rng, const std::optional<RngSeed>& seed) {
    SaveFile file(storage);
    // 1. Load.
    file.load(s);

    // 2. Defaults, each written back on its own. A value that is set but out
    // of range is treated like an unset one, so every reader sees a valid value.
    struct Pref {
        SaveKey key;
        int& field;
    };
    Pref prefs[] = {{SaveKey::denom, s.denom}, {SaveKey::music, s.music},
                    {SaveKey::sound, s.sound}, {SaveKey::theme, s.theme},
                    {SaveKey::speedpick, s.speedpick}, {SaveKey::showcredits, s.showcredits}};
    for (auto& p : prefs) {
        const double stored = storage.read(section_of(p.key), key_name(p.key));
        if (valid_pref(p.key, stored)) {
            p.field = static_cast<int>(stored);
            continue;
        }
        if (stored != 0)
            log_error("save file: " + std::string(key_name(p.key)) + " holds " + real_text(stored) +
                      ", which is not one of its values; using 1");
        p.field = 1;
        file.write(s, {p.key});
    }
    const double launches = storage.read(section_of(SaveKey::firstlaunch), key_name(SaveKey::firstlaunch));
    s.firstlaunch = launch_count_of(launches);
    if (launches < 0) log_error("save file: firstlaunch is negative; counting from 0");

    // 3. Per-game values.
    s.bet = 0;
    s.paid = 0;
    s.hit = 0;
    s.gameover = 0;
    s.tempsound = 0;
    s.marked = 0;

    // 4. Seed.
    if (seed) rng.seed(*seed);

    // 5. Count the launch once the starting grant has been given.
    if (s.firstlaunch > 0) {
        ++s.firstlaunch;
        file.write(s, {SaveKey::firstlaunch});
        return s.firstlaunch == 5;
    }
    return false;
}

}  // namespace ardessa
