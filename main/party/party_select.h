#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "main/party/party_select_selection.h"
#include "main/party/starting_skill_pack.h"

namespace quib {

class JobButtonsPage;
class NinePatchButton;
class QuibTextLabel;
class SkillPackCarousel;

// The screen where a new game's two heroes are chosen: a job each and a starting pack each. It
// announces the choice once, then frees itself.
class PartySelect : public eng::Control {
public:
    static constexpr const char* FirstMap = "imperium_cell";
    static constexpr Zone FirstZone = Zone::IMPERIUM_PRISON;
    static constexpr const char* MaxStartingHeroes = "2";
    static constexpr size_t MaxPicks = 2;
    static constexpr const char* PageLabelText =
        "[rainbow freq=1.0 sat=0.5 val=0.8 speed=0.3]HERO SELECT[/rainbow]\n ";
    static constexpr const char* HeroMaxCountText = "PARTY: %s/2";
    static constexpr const char* CurrentHeroText = "CURRENT %s:\n%s";
    static constexpr const char* SingleHeroText = "HERO";
    static constexpr const char* MultipleHeroesText = "HEROES";
    static constexpr const char* NoHeroSelectedText = "------------";
    static constexpr const char* StartCampaignButtonText = "START CAMPAIGN";
    static constexpr double TweenTime = 0.3;
    // The level every hero chosen here starts at.
    static constexpr int LevelStart = 3;
    // How large the picked heroes' figures stand in their holders.
    static constexpr double FigureScale = 1.6;

    struct Choice {
        int job = 0;
        StartingSkillPack pack;
    };

    PartySelect();
    ~PartySelect() override;
    std::string get_class_name() const override { return "PartySelect"; }

    // The records of the chosen heroes (the hero preset at LevelStart with each pack), in the order
    // chosen, and where the run begins.
    static PartySelectSelection make_selection(const std::vector<Choice>& choices);

    eng::Signal<const PartySelectSelection&> party_selected;

    // Picked jobs, oldest first; the hero kind of each (always 0); the pack chosen per pick.
    std::vector<int> selected_jobs;
    std::vector<int> selected_hero_ids;
    std::map<int, StartingSkillPack> selected_packs;

    bool is_job_selected(int job_id) const;
    // A job button: picks the job, or drops it when picked; a third pick pushes out the oldest.
    void on_job_selected(int job_id);
    // "START CAMPAIGN": darkens the screen, then hands the party on.
    void _on_next_button_pressed();
    // Announces the confirmed party and frees the screen at the end of the frame.
    void confirm(const PartySelectSelection& selection);
    // The pack carousels shown, in pick order.
    std::vector<SkillPackCarousel*> carousels() const;

    QuibTextLabel* page_label() const { return page_label_; }
    QuibTextLabel* middle_label() const { return middle_label_; }
    NinePatchButton* next_button() const { return next_button_; }
    eng::Control* hero_holder(int index) const { return index == 0 ? hero_holder_1_ : hero_holder_2_; }
    JobButtonsPage* job_page() const;

protected:
    void _ready() override;

private:
    void refresh();
    eng::Task<void> show_figures_next_frame(std::vector<int> jobs);
    eng::Task<void> start_campaign();
    void on_pack_changed(const StartingSkillPack& pack, int unit_index);

    eng::Control* full_margin_ = nullptr;
    QuibTextLabel* page_label_ = nullptr;
    QuibTextLabel* middle_label_ = nullptr;
    eng::Control* hero_holder_1_ = nullptr;
    eng::Control* hero_holder_2_ = nullptr;
    eng::Control* right_info_holder_ = nullptr;
    eng::Control* left_choice_holder_ = nullptr;
    NinePatchButton* next_button_ = nullptr;
    eng::WeakRef<JobButtonsPage> job_page_;
    bool starting_ = false;
    // Bumped by every refresh, so figures due from an older one are not shown.
    int refresh_count_ = 0;
};

}  // namespace quib
