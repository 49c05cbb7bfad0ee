#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/core/signal.h"
#include "main/game_zone.h"
#include "main/glob.h"

namespace quib {

class ActSystem;
class ActTracker;

class ActGlob {
public:
    static constexpr LogTag Log{"[Act]"};
    static ActGlob& get();

    // Foe level range of each act, by act index.
    static constexpr std::array<std::pair<int, int>, 5> LEVEL_RANGES{
        {{3, 10}, {10, 18}, {18, 26}, {26, 33}, {33, 40}}};

    DebugCommands DEBUG_COMMANDS;
    // The act the session is in, held by the act system; without one, the first act and writes dropped.
    int current_act_index() const;
    void set_current_act_index(int index);

    ActSystem* system() const;
    // The current act's tracker, or nullptr without an act system or tracker.
    ActTracker* get_tracker() const;
    int current_level_range_low() const { return LEVEL_RANGES[current_act_index()].first; }
    int current_level_range_high() const { return LEVEL_RANGES[current_act_index()].second; }
    // Moves to the next act (at most the last), moves every owned hero to its baseline rank and
    // writes the active slot's file, which holds the act index.
    void advance_act();

    GlobSignal<int, int> fatigue_changed;
    GlobSignal<Zone, const std::string&, int> encounter_cleared;
    // After the tracker raised its day counts; the quests expire and roll their daily quest on it.
    GlobSignal<> day_advanced;

private:
    ActGlob() = default;
};

}  // namespace quib
