// Opening the rewards screen with four heroes on the map and six pages queued: from the reward's
// activation to the screen's first frame drawn (one game step and a renderer pass into the null
// backend).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/chief_tokens.h"
#include "main/party/party_system.h"
#include "main/party/reward.h"
#include "main/rewards/rewards_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "tests/party/field_party.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

// `ids` must hold at least three heroes: the first two get a batch of three random skills each,
// the third the passives, and a fourth gets nothing of its own. With the XP, the token and the
// chief card that makes six additions.
std::unique_ptr<quib::Reward> six_pages(const std::vector<int>& ids) {
    auto reward = std::make_unique<quib::Reward>();
    reward->add_xp(120);
    for (int i = 0; i < 2; ++i) {
        std::vector<std::unique_ptr<eng::Node>> skills;
        for (int s = 0; s < 3; ++s)
            skills.push_back(quib::SkillGlob::get().random_skill_from(quib::SkillGlob::BaseSkillIndex));
        reward->add_skill_batch(ids[static_cast<size_t>(i)], std::move(skills));
    }
    reward->add_passive_batch(ids[2], {"RANGED", "STEADY", "PRECISE"});
    reward->add_token(static_cast<int>(quib::ChiefTokens::Type::FAME), 2);
    reward->add_chief_card("smite");
    return reward;
}

void BM_RewardsScreen_FourHeroesSixPages_FirstFrame(benchmark::State& state) {
    eng::set_log_to_stderr(false);
    using Job = quib::JobGlob::Job;
    quib::test::FieldParty party({Job::BANDIT, Job::MONK, Job::RANGER, Job::REAPER});
    eng::Node* holder = party.world.main;
    quib::PartySystem& system = *party.world.party;
    // Both hooks must be in place before the first activation: one builds the screen for a reward,
    // the other hands the built menu to `holder`, which owns it from then on. The signal passed
    // along is ignored.
    system.rewards_hooks.make_screen = [](quib::Reward& r) {
        return quib::RewardsGlob::get().make_party_rewards(r);
    };
    system.rewards_hooks.add_custom_menu = [holder](std::unique_ptr<eng::Node> menu, eng::Signal<>&) {
        holder->add_child(std::move(menu));
    };
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    // Drawn once untimed, so the map's own first frame is not charged to the first iteration.
    renderer.draw_frame(party.world.tree);
    for (auto _ : state) {
        state.PauseTiming();
        // Registering takes ownership, so each iteration needs a new reward, built while the clock
        // is stopped.
        quib::ChiefGlob::get().register_reward(six_pages(party.ids));
        state.ResumeTiming();
        eng::Task<void> activation = quib::ChiefGlob::get().activate_reward();
        party.world.step(Frame);
        renderer.draw_frame(party.world.tree);
        state.PauseTiming();
        // Accepted at once: the chief frees the reward and the screen goes.
        if (quib::RewardsScreen* screen = quib::PartyGlob::get().active_party_rewards()) {
            // Emitted while the screen still exists; after `free` the pointer must not be used.
            screen->rewards_accepted.emit();
            screen->free();
        }
        party.world.step(Frame);
        state.ResumeTiming();
    }
    // The last draw was the timed one, so this counts the frame with the screen up, not the state
    // after it was dismissed.
    state.counters["items"] = renderer.get_items_drawn();
}
BENCHMARK(BM_RewardsScreen_FourHeroesSixPages_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
