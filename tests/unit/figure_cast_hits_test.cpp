// Every figure a battle puts on the field, casting every skill a battle hands out: the battle runs a
// skill's next event on each keyed hit of the cast, so a figure must key exactly one hit per event
// of the skill, at their times in the animation, and finish the cast after the last of them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/log.h"
#include "main/foe/foe_glob.h"
#include "main/hero/hero_glob.h"
#include "main/merc/merc_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

struct Figure {
    std::string name;
    std::unique_ptr<UnitSkeleton> skeleton;
};

std::vector<Figure> battle_figures() {
    std::vector<Figure> figures;
    for (int job = 0; job < JobGlob::JOB_COUNT; ++job)
        figures.push_back({HeroGlob::get_hero_name(job, 0), HeroGlob::get_skeleton(job, 0)});
    for (int kind = 0; kind < FoeGlob::FOE_COUNT; ++kind) {
        const auto foe = static_cast<FoeGlob::Foe>(kind);
        figures.push_back({FoeGlob::get_foe_key(foe), FoeGlob::get_skeleton(foe)});
    }
    for (int kind = 0; kind < MercGlob::MERC_COUNT; ++kind) {
        const auto merc = static_cast<MercGlob::Merc>(kind);
        figures.push_back({MercGlob::get_merc_name(merc), MercGlob::get_skeleton(merc)});
    }
    return figures;
}

// Heroes cast from their job's library, foes from a job's loadout or the monsters', both from base.
std::vector<std::unique_ptr<Skill>> battle_skills() {
    const SkillGlob& skills = SkillGlob::get();
    std::vector<int> libraries;
    for (int job = 0; job < JobGlob::JOB_COUNT; ++job) libraries.push_back(job);
    libraries.push_back(SkillGlob::BaseSkillIndex);
    libraries.push_back(SkillGlob::MonsterSkillIndex);
    std::vector<std::unique_ptr<Skill>> out;
    for (int library : libraries) {
        const SkillLibrary* held = skills.get_skill_library_for(library);
        if (!held) continue;
        for (const SkillDefPtr& def : held->skill_defs) out.push_back(skills.get_skill(library, def->skill_name));
    }
    return out;
}

TEST(FigureCastHits, EveryBattleFigureKeysOneHitPerEventOfEverySkillInItsAnimation) {
    test::UnitWorld world;
    const std::vector<std::unique_ptr<Skill>> skills = battle_skills();
    ASSERT_GT(skills.size(), 40u);
    const UnitFacing facings[] = {UnitFacing::DOWN, UnitFacing::LEFT, UnitFacing::UP, UnitFacing::RIGHT};
    eng::LogCapture log;
    for (Figure& figure : battle_figures()) {
        ASSERT_NE(figure.skeleton, nullptr) << figure.name;
        auto* s = static_cast<UnitSkeleton*>(world.main->add_child(std::move(figure.skeleton)));
        ASSERT_NE(s->get_figure(), nullptr) << figure.name;
        std::vector<double> hits;
        bool complete = false;
        s->skill_event.connect([&](const std::string& name) {
            EXPECT_EQ(name, "hit");
            eng::TrackEntryRef entry = s->get_animation_state()->get_current(UnitSkeleton::SKILL);
            hits.push_back(entry && !entry->is_empty_animation() ? entry->get_track_time() : -1.0);
            EXPECT_FALSE(complete) << "a hit after the end of the cast";
        });
        s->skill_complete.connect([&] { complete = true; });
        // Each distinct cast once per facing is all a battle can show of the figure.
        std::set<std::pair<std::string, UnitFacing>> played;
        size_t turn = 0;
        for (const auto& skill : skills) {
            const int events = static_cast<int>(skill->events.size());
            for (UnitFacing facing : facings) {
                s->request_facing_update(facing);
                s->play_cast_animation(skill->skill_name, events);
                const std::string shown = s->skill_anim_map.at(skill->skill_name);
                if (!played.insert({shown, facing}).second) {
                    // Seen already: let the cast run out unheard so the next one starts clean.
                    for (int i = 0; i < 240 && !complete; ++i) world.tree.step(1.0 / 60);
                    hits.clear();
                    complete = false;
                    continue;
                }
                eng::TrackEntryRef entry = s->get_animation_state()->get_current(UnitSkeleton::SKILL);
                ASSERT_TRUE(entry && !entry->is_empty_animation()) << figure.name << " " << skill->skill_name;
                const double duration = entry->get_animation()->duration;
                for (int i = 0; i < 240 && !complete; ++i) world.tree.step(1.0 / 60);
                const std::string what = figure.name + " " + UnitSkeleton::facing_folder(facing) + shown +
                                         " for " + skill->skill_name;
                EXPECT_TRUE(complete) << what;
                ASSERT_EQ(hits.size(), static_cast<size_t>(events)) << what;
                for (size_t i = 0; i < hits.size(); ++i) {
                    EXPECT_GE(hits[i], 0.0) << what << ": hit " << i << " lands outside the cast";
                    EXPECT_LE(hits[i], duration + 1e-9) << what;
                    if (i) {
                        EXPECT_GT(hits[i], hits[i - 1]) << what << ": hits land in their keyed order";
                    }
                }
                hits.clear();
                complete = false;
                ++turn;
            }
        }
        EXPECT_GE(turn, 4u) << figure.name;
        s->queue_free();
        world.tree.step(1.0 / 60);
    }
    EXPECT_FALSE(log.contains("no cast animation")) << "every cast a battle hands out has its animation";
}

}  // namespace
}  // namespace quib
