#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class CenterContainer;
class Texture;
class TextureRect;
}  // namespace eng

namespace quib {

class NinePatchPanel;
class PortraitReticle;
class QuibTextLabel;
class UnitInfo;
class UnitRoot;

// The square picture of a unit wherever screens list units: its face in a frame tinted by team, a
// rank badge, an optional countdown to its next turn, and in battle a reticle on the player's targets.
class UnitPortrait : public eng::Control {
public:
    enum class InfoType { NONE, COOLDOWN };
    static constexpr eng::Color PartyColor{0.0, 0.438884, 0.201992, 1.0};
    static constexpr eng::Color FoeColor{0.8, 0.28, 0.18, 1.0};
    static constexpr eng::Vector2 SizeLarge{100.0, 100.0};
    static constexpr eng::Vector2 SizeCompact{50.0, 50.0};
    static constexpr eng::Vector2 BadgeSizeLarge{22.0, 22.0};
    static constexpr eng::Vector2 BadgeSizeCompact{14.0, 14.0};
    static constexpr const char* PortraitSceneName = "portrait";
    // The tier slots of the rank badge, from PATHETIC to BOSS.
    static constexpr std::array<const char*, 7> TierSlots{"Pathetic", "Weak",  "Lesser", "Trained",
                                                          "Renowned", "Elite", "Boss"};

    UnitPortrait();
    ~UnitPortrait() override;
    std::string get_class_name() const override { return "UnitPortrait"; }

    // Set while in the tree, each refreshes what it touches.
    void set_unit(UnitRoot* unit);
    UnitRoot* get_unit() const { return unit_.get(); }
    void set_info_type(InfoType type);
    InfoType get_info_type() const { return info_type_; }
    void set_compact(bool on);
    bool is_compact() const { return compact_; }
    std::shared_ptr<eng::Texture> frame_compact;

    // Seconds until the unit's next turn: overcast drains first, then the bar fills.
    static double seconds_until_turn(double current_overcast, double bar_short, double speed_ratio);

    NinePatchPanel* background() const { return background_; }
    QuibTextLabel* info_label() const { return info_label_; }
    eng::Control* rank_badge() const { return rank_badge_; }
    eng::TextureRect* badge_slot(const char* name) const;
    eng::CenterContainer* scene_holder() const { return scene_holder_; }
    PortraitReticle* target_reticle() const { return reticle_; }
    // The face the holder shows, if any.
    eng::Control* face() const;

protected:
    void _ready() override;
    void _resized() override;

private:
    void refresh();
    void apply_sizes();
    void load_face();
    void update_label();
    void update_rank_badge();
    void update_target();
    void on_battle_started();
    void on_battle_ended();
    void on_bar_changed(double);
    void on_target_changed(UnitRoot*, UnitRoot*);

    eng::WeakRef<UnitRoot> unit_;
    InfoType info_type_ = InfoType::NONE;
    bool compact_ = false;
    bool ready_ = false;
    std::shared_ptr<eng::Texture> frame_large_;
    eng::WeakRef<UnitInfo> listened_info_;
    NinePatchPanel* background_ = nullptr;
    QuibTextLabel* info_label_ = nullptr;
    eng::Control* rank_badge_ = nullptr;
    eng::CenterContainer* scene_holder_ = nullptr;
    PortraitReticle* reticle_ = nullptr;
    eng::WeakRef<eng::Control> face_;
};

}  // namespace quib
