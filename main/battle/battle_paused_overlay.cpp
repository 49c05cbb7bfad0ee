/*
 * Builds a banner and slides it in and out as BattleGlob signals pause and resume. The constructor
 * places it at its resting height, and _ready() notes that height, hides everything and connects
 * the signals. A new slide kills the one before it, so two tweens do not pull at the banner
 * together.
 */
#include "main/battle/battle_paused_overlay.h"

#include "engine/core/tween.h"
#include "main/battle/battle_glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {
constexpr double BannerWidth = 420.0;
constexpr double BannerHeight = 84.0;
}  // namespace

BattlePausedOverlay::BattlePausedOverlay() {
    set_name("BattlePausedOverlay");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    banner_ = add_unique<NinePatchPanel>(*this, *this, "NinePatchRect");
    banner_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Both sides hang on the middle of the parent, so offsets of -210 and 210 keep the banner
    // centred at any width.
    banner_->set_anchor(eng::Side::LEFT, 0.5);
    banner_->set_anchor(eng::Side::RIGHT, 0.5);
    banner_->set_offset(eng::Side::LEFT, -BannerWidth / 2.0);
    banner_->set_offset(eng::Side::RIGHT, BannerWidth / 2.0);
    place_banner(RestingHeight);
    text_ = add_unique<QuibTextLabel>(*this, *banner_, "PausedLabel", "BATTLE PAUSED");
    text_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    text_->set_font_size_id(FontGlob::LARGE);
    text_->set_horizontal_alignment(eng::HAlign::CENTER);
    text_->set_offset(eng::Side::TOP, 22.0);
    text_->set_mouse_filter(eng::MouseFilter::IGNORE);
}

BattlePausedOverlay::~BattlePausedOverlay() = default;

double BattlePausedOverlay::banner_top() const { return banner_->get_offset(eng::Side::TOP); }

// Moves both edges to keep the height: a top of 8 puts the bottom at 92.
void BattlePausedOverlay::place_banner(double top) {
    banner_->set_offset(eng::Side::TOP, top);
    banner_->set_offset(eng::Side::BOTTOM, top + BannerHeight);
}

void BattlePausedOverlay::_ready() {
    // Must be read before the banner is moved away, or the hidden height would become the resting
    // one.
    resting_height_ = banner_top();
    place_banner(HiddenHeight);
    hide();
    BattleGlob& glob = BattleGlob::get();
    glob.battle_paused.connect(this, &BattlePausedOverlay::on_battle_paused);
    glob.battle_resumed.connect(this, &BattlePausedOverlay::on_battle_resumed);
}

void BattlePausedOverlay::slide_banner(bool in) {
    if (tween_ && tween_->is_valid()) tween_->kill();
    tween_ = create_tween();
    tween_->tween_property<double>(
               banner_, [this] { return banner_top(); }, [this](const double& y) { place_banner(y); },
               in ? resting_height_ : HiddenHeight, TweenTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(in ? eng::EaseType::OUT : eng::EaseType::IN);
}

void BattlePausedOverlay::on_battle_paused() {
    show();
    // Starts from above even if the last slide out was still under way.
    place_banner(HiddenHeight);
    slide_banner(true);
}

void BattlePausedOverlay::on_battle_resumed() {
    slide_banner(false);
    // Must follow slide_banner(), which creates the tween this callback is added to.
    tween_->tween_callback([this] { hide(); }, this);
}

}  // namespace quib
