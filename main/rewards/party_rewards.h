#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/party/reward.h"
#include "main/party/rewards_screen.h"

namespace eng {
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;
class UnitRoot;

// The paged screen on which the party takes a pending reward, one page per entry of its queue; the
// experience bars and a chosen alternative add pages at the end while it is open.
class PartyRewards : public RewardsScreen {
public:
    static constexpr double TweenInDuration = 0.3;

    PartyRewards();
    ~PartyRewards() override;
    std::string get_class_name() const override { return "PartyRewards"; }

    // Given before the screen enters the tree.
    eng::WeakRef<Reward> reward;

    std::optional<Reward::Type> reward_type;
    int page_index = 0;
    int total_pages = 0;
    int blockers = 0;
    std::vector<eng::WeakRef<UnitRoot>> heroes_upgraded;

    void inject_reward(Reward& r) override;
    // The accept button's press.
    void accept();

    NinePatchButton* accept_button() const { return accept_button_; }
    QuibTextLabel* reward_label() const { return reward_label_; }
    QuibTextLabel* progress_label() const { return progress_label_; }
    eng::VBoxContainer* rewards_holder() const { return rewards_holder_; }
    bool is_closing() const { return closing_; }

protected:
    void _ready() override;

private:
    eng::Task<void> open();
    eng::Task<void> close();
    void show_next_page();
    void build_page(Reward::Type type);
    void start_page_animations();
    void add_blocker();
    void release_blocker();
    // Hooks the widget's first completion to a blocker, then adds it to the page.
    void add_blocking(std::unique_ptr<eng::Node> widget);
    void refresh_progress(int page_number);
    void grant_shown_page();

    NinePatchPanel* holder_rect_ = nullptr;
    QuibTextLabel* reward_label_ = nullptr;
    eng::VBoxContainer* rewards_holder_ = nullptr;
    NinePatchButton* accept_button_ = nullptr;
    QuibTextLabel* progress_label_ = nullptr;
    bool closing_ = false;
};

}  // namespace quib
