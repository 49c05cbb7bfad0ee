#include "main/save/slot_select/credit_logo.h"

#include "engine/anim/animation_state.h"
#include "engine/core/random.h"
#include "main/glob.h"
#include "main/helper/marrow_glob.h"

namespace quib {

namespace {

constexpr std::array<const char*, 5> PavoNames{"spin", "mwpv", "mouth", "eyeL", "eyeR"};
constexpr std::array<const char*, 5> MarrowNames{"spin", "mwmr", "dance1", "dance2", "dance3"};

}  // namespace

CreditLogo::CreditLogo(Style style) : style_(style) {
    set_name(style == PAVO ? "PavoLogo" : "MarrowLogo");
    animation_completed.connect(this, [this](eng::TrackEntryRef entry, int track) { on_completed(entry, track); });
}

const std::array<const char*, 5>& CreditLogo::animation_names() const {
    return style_ == PAVO ? PavoNames : MarrowNames;
}

const char* CreditLogo::figure_path(Style style) {
    return style == PAVO ? "data/figures/ui/made_with_pavo.figure.json" : "data/figures/ui/made_with_marrow.figure.json";
}

void CreditLogo::_ready() {
    eng::SkeletalSprite::_ready();
    if (get_figure_path().empty() && !get_figure()) set_figure_path(figure_path(style_));
    start();
}

eng::Task<void> CreditLogo::start() {
    eng::AnimationState* state = get_animation_state();
    if (!state) co_return;
    MarrowGlob::random_anim_start(*state, animation_names()[SPIN], SPIN);
    MarrowGlob::random_anim_start(*state, animation_names()[MW], MW);
    if (style_ == PAVO) {
        co_await Glob::new_timer_timeout(*this, eng::global_rng().randf_range(FirstWaitMin, FirstWaitMax));
    }
    play_random_one_shot();
}

void CreditLogo::play_random_one_shot() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    int track = last_track_;
    while (track == last_track_) track = eng::global_rng().randi_range(SHOT_A, SHOT_C);
    state->set_animation(track, animation_names()[static_cast<size_t>(track)], false);
    last_track_ = track;
}

void CreditLogo::on_completed(const eng::TrackEntryRef& entry, int track) {
    if (track < SHOT_A) return;
    if (style_ == PAVO) {
        play_random_one_shot();
        return;
    }
    // The runtime's logo fades the finished track out; that fade's own completion starts nothing.
    if (!entry || entry->is_empty_animation()) return;
    if (eng::AnimationState* state = get_animation_state()) state->set_empty_animation(track, EmptyMix);
    play_random_one_shot();
}

}  // namespace quib
