/*
 * Listens to a BattleGlob's signals so that tests can check their order and the battle state at
 * each one. Every emission appends to three vectors together, so the same index in each describes
 * one announcement. The recorder keeps only a reference to the battle, which must outlive it.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "main/battle/battle_glob.h"

namespace quib::test {

// Every battle announcement by name, in the order it came, with what each listener found.
struct BattleSignalRecorder {
    explicit BattleSignalRecorder(BattleGlob& b) : battle(b) {
        add(b.battle_started, "started");
        add(b.battle_paused, "paused");
        add(b.battle_resumed, "resumed");
        add(b.battle_victorious, "victorious");
        add(b.battle_defeated, "defeated");
        add(b.battle_ended, "ended");
        add(b.after_battle_victorious, "after_victorious");
        add(b.after_battle_defeated, "after_defeated");
        add(b.after_battle_ended, "after_ended");
    }
    // The listeners capture this, so they must be disconnected before the recorder's vectors are
    // gone.
    ~BattleSignalRecorder() {
        for (auto& [signal, c] : connections) signal->disconnect(c);
    }
    void add(eng::Signal<>& signal, std::string name) {
        // The name is captured by copy because the parameter ends with this call.
        connections.emplace_back(&signal, signal.connect([this, name] {
            seen.push_back(name);
            encounter_seen.push_back(battle.active_encounter_id());
            active_seen.push_back(battle.is_active());
        }));
    }
    BattleGlob& battle;
    std::vector<std::string> seen;
    std::vector<int> encounter_seen;
    std::vector<bool> active_seen;
    std::vector<std::pair<eng::Signal<>*, eng::Connection>> connections;
};

}  // namespace quib::test
