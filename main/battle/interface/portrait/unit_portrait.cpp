/*
 * Builds the picture of one unit and keeps it current. The constructor assembles the parts; _ready
 * sizes them, fills them in if a unit is set and connects to the battle's signals. Setters called
 * earlier only store their value for _ready to apply. refresh redoes all that depends on the unit,
 * from tint and face to signal connections; after that, speed and overcast changes touch just the
 * countdown, and target changes just the reticle. The unit, its info and the face are held weakly,
 * so the code checks each for null before use.
 */
#include "main/battle/interface/portrait/unit_portrait.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/margin_container.h"
#include "main/battle/battle_glob.h"
#include "main/battle/interface/portrait/portrait_reticle.h"
#include "main/battle/interface/portrait/portrait_snapshot.h"
#include "main/game_types.h"
#include "main/targeting/player_targeting_system.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// Keeps the trailing slash so that a scene name can be appended directly. A path without a slash
// gives an empty string, which load_face takes to mean there is no face to look for.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

UnitPortrait::UnitPortrait() {
    set_name("UnitPortrait");
    set_mouse_filter(eng::MouseFilter::IGNORE);

    auto background = std::make_unique<NinePatchPanel>();
    // Tinted by team, never by the palette.
    background->should_override_id = true;
    background->set_mouse_filter(eng::MouseFilter::IGNORE);
    background->color_rect()->set_mouse_filter(eng::MouseFilter::IGNORE);
    background->frame()->set_mouse_filter(eng::MouseFilter::IGNORE);
    background_ = add_unique_part(*this, *this, "Background", std::move(background));
    background_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);

    // The face sits between the team tint and the frame's rim, so the rim stays on top.
    auto holder = std::make_unique<eng::CenterContainer>();
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    holder->set_clip_contents(true);
    scene_holder_ = add_unique_part(*this, *background_, "SceneHolder", std::move(holder));
    scene_holder_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // Taking the frame's own index pushes the frame one place later among the children, and later
    // children draw over earlier ones.
    background_->move_child(scene_holder_, background_->frame()->get_index());

    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(FontGlob::X_SMALL);
    label->set_horizontal_alignment(eng::HAlign::RIGHT);
    label->set_autowrap(false);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->add_theme_constant_override("outline_size", 3);
    // Hidden to match the default InfoType::NONE, since _ready updates the label only when a unit
    // is already set.
    label->hide();
    info_label_ = add_unique_part(*this, *this, "InfoLabel", std::move(label));
    info_label_->set_anchors_preset(eng::LayoutPreset::BOTTOM_WIDE);
    // These offsets count from the bottom edge, where the preset anchors the label: it spans 30 to
    // 2 above that edge, a strip 28 high, and ends 6 short of the right side.
    info_label_->set_offset(eng::Side::TOP, -30.0);
    info_label_->set_offset(eng::Side::RIGHT, -6.0);
    info_label_->set_offset(eng::Side::BOTTOM, -2.0);

    auto badge = std::make_unique<eng::Control>();
    badge->set_mouse_filter(eng::MouseFilter::IGNORE);
    rank_badge_ = add_unique_part(*this, *this, "RankBadge", std::move(badge));
    rank_badge_->set_position({3.0, 3.0});
    // Slots pile up in the order they are added, Base lowest and each tier over the one before.
    // Their names matter too, as badge_slot looks them up by name.
    auto slot = [this](const char* name) {
        auto texture = std::make_unique<eng::TextureRect>();
        texture->set_name(name);
        texture->set_ignore_texture_size(true);
        texture->set_stretch_mode(eng::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
        auto* added = static_cast<eng::TextureRect*>(rank_badge_->add_child(std::move(texture)));
        added->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
        added->hide();
    };
    slot("Base");
    for (const char* tier : TierSlots) slot(tier);

    // Added last so that the outline draws over the frame, label and badge.
    reticle_ = add_unique_part(*this, *this, "TargetReticle", std::make_unique<PortraitReticle>());
    reticle_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
}

UnitPortrait::~UnitPortrait() = default;

eng::TextureRect* UnitPortrait::badge_slot(const char* name) const {
    return dynamic_cast<eng::TextureRect*>(rank_badge_->find_child(name));
}

eng::Control* UnitPortrait::face() const { return face_.get(); }

double UnitPortrait::seconds_until_turn(double current_overcast, double bar_short, double speed_ratio) {
    return (current_overcast + std::max(bar_short, 0.0)) / std::max(speed_ratio, 0.001);
}

void UnitPortrait::_ready() {
    ready_ = true;
    // Must come before apply_sizes, which may put the compact frame on the background and which
    // falls back on this texture.
    frame_large_ = background_->get_texture();
    apply_sizes();
    if (unit_) refresh();
    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, &UnitPortrait::on_battle_started);
    battle.battle_ended.connect(this, &UnitPortrait::on_battle_ended);
    // A portrait created during a battle has missed battle_started, so the handler is run by hand.
    if (battle.is_active()) on_battle_started();
}

void UnitPortrait::set_unit(UnitRoot* unit) {
    unit_ = unit;
    if (is_inside_tree() && ready_) refresh();
}

void UnitPortrait::set_info_type(InfoType type) {
    info_type_ = type;
    if (is_inside_tree() && ready_) update_label();
}

void UnitPortrait::set_compact(bool on) {
    compact_ = on;
    if (is_inside_tree() && ready_) apply_sizes();
}

void UnitPortrait::apply_sizes() {
    const eng::Vector2 size = compact_ ? SizeCompact : SizeLarge;
    set_custom_minimum_size(size);
    set_size(size);
    // Without a compact frame the large one serves both sizes.
    background_->set_texture(compact_ && frame_compact ? frame_compact : frame_large_);
    const eng::Vector2 badge = compact_ ? BadgeSizeCompact : BadgeSizeLarge;
    rank_badge_->set_custom_minimum_size(badge);
    rank_badge_->set_size(badge);
    info_label_->set_font_size_id(compact_ ? FontGlob::XX_MINI : FontGlob::X_SMALL);
}

void UnitPortrait::_resized() {
    // Stays square when a container stretches it vertically.
    const double height = get_size().y;
    // The comparison ends the cycle in which a new minimum size causes another resize. Stretched
    // from 100 to 120 high, the portrait asks for a minimum width of 120. The minimum height is
    // left as it was, because raising it too would stop the portrait from getting shorter again.
    if (height > 0.0 && get_custom_minimum_size().x != height)
        set_custom_minimum_size({height, get_custom_minimum_size().y});
}

void UnitPortrait::refresh() {
    UnitRoot* unit = unit_.get();
    if (!unit) return;
    UnitInfo* info = unit->get_unit_info();
    // The live info decides the team, then the unit's data; a unit with neither is tinted as
    // party.
    const UnitTeam team = info ? info->team : (unit->unit_data ? unit->unit_data->team : UnitTeam::PARTY);
    background_->change_color(team == UnitTeam::PARTY ? PartyColor : FoeColor);
    load_face();
    update_label();
    update_rank_badge();
    // Without this the former unit's bar would go on updating the label. When the info is the same
    // its connections stay, and the is_connected checks below keep a repeated refresh from adding
    // second ones.
    if (UnitInfo* old = listened_info_.get(); old && old != info) {
        old->current_speed_updated.disconnect(this, &UnitPortrait::on_bar_changed);
        old->current_overcast_updated.disconnect(this, &UnitPortrait::on_bar_changed);
    }
    listened_info_ = info;
    if (info) {
        if (!info->current_speed_updated.is_connected(this, &UnitPortrait::on_bar_changed))
            info->current_speed_updated.connect(this, &UnitPortrait::on_bar_changed);
        if (!info->current_overcast_updated.is_connected(this, &UnitPortrait::on_bar_changed))
            info->current_overcast_updated.connect(this, &UnitPortrait::on_bar_changed);
    }
    update_target();
}

void UnitPortrait::load_face() {
    if (eng::Control* old = face_.get()) old->queue_free();
    // Cleared before the early returns below, so that face() gives nullptr for a unit with no
    // portrait scene, which shows just the tinted frame.
    face_.reset();
    UnitRoot* unit = unit_.get();
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (!skeleton) return;
    const std::string folder = folder_of(skeleton->get_scene_file_path());
    if (folder.empty()) return;
    const std::string path = folder + PortraitSceneName;
    if (!eng::ResourceLoader::exists(path)) return;
    register_game_types();
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> instance = scene ? scene->instantiate() : nullptr;
    auto* face = dynamic_cast<eng::Control*>(instance.get());
    if (!face) return;
    // The snapshot reads `compact` in its _ready to choose size and cache key, so this has to
    // precede add_child.
    if (auto* snapshot = dynamic_cast<PortraitSnapshot*>(face)) snapshot->compact = compact_;
    face->set_h_size_flags(eng::SizeFlags::FILL | eng::SizeFlags::EXPAND);
    face->set_v_size_flags(eng::SizeFlags::FILL | eng::SizeFlags::EXPAND);
    face->set_mouse_filter(eng::MouseFilter::IGNORE);
    // The same object gets a new owner on the next line; if `instance` kept it as well, it would
    // be deleted twice.
    instance.release();
    face_ = static_cast<eng::Control*>(scene_holder_->add_child(std::unique_ptr<eng::Node>(face)));
}

void UnitPortrait::update_label() {
    if (info_type_ == InfoType::NONE) {
        info_label_->hide();
        return;
    }
    info_label_->show();
    UnitRoot* unit = unit_.get();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info) return;
    // At speed 40 of 100, with no overcast and a ratio of 1.2, this is 60 / 1.2 = 50, shown as
    // "50s".
    const double seconds =
        seconds_until_turn(info->get_current_overcast(), info->get_max_speed() - info->get_current_speed(),
                           info->get_speed_ratio());
    // Runs on every speed tick: a plain number format, no printf.
    char text[24];
    // A 64-bit long takes at most 20 characters, and holding back one byte of the buffer leaves
    // room for the 's'. Rounding is to the nearest second, so anything under half a second reads
    // "0s".
    char* end = std::to_chars(text, text + sizeof text - 1, std::lround(seconds)).ptr;
    *end++ = 's';
    info_label_->set_text(std::string(text, end));
}

void UnitPortrait::update_rank_badge() {
    UnitRoot* unit = unit_.get();
    if (!unit || !unit->unit_data) {
        rank_badge_->hide();
        return;
    }
    rank_badge_->show();
    eng::TextureRect* base = badge_slot("Base");
    base->set_texture(UnitGlob::get_rank_base_icon());
    base->set_visible(base->get_texture() != nullptr);
    const int rank = static_cast<int>(unit->unit_data->rank);
    // Tiers add up: a rank value of 2 shows Pathetic, Weak and Lesser together. The index is
    // compared with the rank and cast to it, so TierSlots must keep the enum's order, starting
    // from zero.
    for (size_t i = 0; i < TierSlots.size(); ++i) {
        eng::TextureRect* tier = badge_slot(TierSlots[i]);
        // Tiers above the rank stay hidden and need no image.
        const bool earned = static_cast<int>(i) <= rank;
        tier->set_texture(earned ? UnitGlob::get_rank_icon(static_cast<UnitGlob::Rank>(i)) : nullptr);
        tier->set_visible(earned && tier->get_texture() != nullptr);
    }
}

// The signal's value is ignored because the countdown needs speed, overcast and ratio together,
// read from the info.
void UnitPortrait::on_bar_changed(double) { update_label(); }

void UnitPortrait::on_battle_started() {
    if (PlayerTargetingSystem* targeting = BattleGlob::get().get_player_targeting()) {
        // This handler can run more than once for the same targeting system, and the checks keep
        // each change from being handled twice.
        if (!targeting->enemy_target_changed.is_connected(this, &UnitPortrait::on_target_changed))
            targeting->enemy_target_changed.connect(this, &UnitPortrait::on_target_changed);
        if (!targeting->ally_target_changed.is_connected(this, &UnitPortrait::on_target_changed))
            targeting->ally_target_changed.connect(this, &UnitPortrait::on_target_changed);
    }
    update_target();
}

// Set outright instead of through update_target, so the reticle goes even while the targeting
// system still holds a target.
void UnitPortrait::on_battle_ended() { reticle_->set_state(PortraitReticle::State::NONE); }

void UnitPortrait::on_target_changed(UnitRoot*, UnitRoot*) { update_target(); }

// The enemy test comes first, so a unit that is both targets wears the ENEMY outline.
void UnitPortrait::update_target() {
    UnitRoot* unit = unit_.get();
    PlayerTargetingSystem* targeting = BattleGlob::get().get_player_targeting();
    if (!unit || !targeting) {
        reticle_->set_state(PortraitReticle::State::NONE);
    } else if (targeting->enemy_target() == unit) {
        reticle_->set_state(PortraitReticle::State::ENEMY);
    } else if (targeting->ally_target() == unit) {
        reticle_->set_state(PortraitReticle::State::ALLY);
    } else {
        reticle_->set_state(PortraitReticle::State::NONE);
    }
}

}  // namespace quib
