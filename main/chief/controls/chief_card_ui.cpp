/*
 * Builds a chief card out of nested controls, fills it from its card in _ready and runs its
 * animations as coroutines. The constructor lays out the fixed parts; _ready then reads the card
 * and the flags, so these must be set before it runs. A click on the button and the number key
 * both end in the pressed signal, until disable_input shuts off both. The animations change the
 * body's scale and tint through one shared tween, so starting one stops the one before.
 */
#include "main/chief/controls/chief_card_ui.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_glob.h"
#include "main/skill/skill.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"

namespace quib {

namespace {

constexpr double TitleHeight = 46.0;
constexpr double Margin = 10.0;

void place(eng::Control& control, eng::Vector2 at, eng::Vector2 size) {
    control.set_position(at);
    control.set_size(size);
}

}  // namespace

ChiefCardUI::ChiefCardUI() {
    set_name("ChiefCardUI");
    set_custom_minimum_size(CardSize);
    // The card and its texts ignore the mouse so that clicks reach the button lying over them.
    set_mouse_filter(eng::MouseFilter::IGNORE);
    body_holder_ = create_child<eng::Control>();
    body_holder_->set_name("BodyHolder");
    body_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    place(*body_holder_, {0, 0}, CardSize);
    body_ = add_unique<NinePatchPanel>(*this, *body_holder_, "NinePatchRect");
    body_->should_override_id = true;
    place(*body_, {0, 0}, CardSize);
    // Scaling works around the middle, (88, 118) for a card of 176 by 236, so the card grows and
    // shrinks in place.
    body_->set_pivot_offset(CardSize * 0.5);
    body_->set_mouse_filter(eng::MouseFilter::IGNORE);
    title_panel_ = add_unique<NinePatchPanel>(*this, *body_, "NinePatchRect2");
    title_panel_->should_override_id = true;
    title_panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    place(*title_panel_, {Margin, Margin}, {CardSize.x - 2 * Margin, TitleHeight});
    title_ = add_unique<QuibTextLabel>(*this, *title_panel_, "TitleText");
    title_->set_font_size_id(FontGlob::XX_SMALL);
    title_->set_mouse_filter(eng::MouseFilter::IGNORE);
    place(*title_, {4, 8}, {CardSize.x - 2 * Margin - 8, TitleHeight - 8});
    description_ = add_unique<QuibTextLabel>(*this, *body_, "DescriptionText");
    description_->set_font_size_id(FontGlob::X_MINI);
    description_->set_autowrap(true);
    description_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // The text starts at y 66, below the title, and is 236 - 46 - 30 = 160 high, which ends it at
    // 226, one margin above the card's lower edge.
    place(*description_, {Margin + 4, TitleHeight + 2 * Margin},
          {CardSize.x - 2 * Margin - 8, CardSize.y - TitleHeight - 3 * Margin});
    button_ = add_unique<NinePatchButton>(*this, *body_, "CardButton");
    button_->set_button_text("");
    // With no text and a hidden rectangle, the button serves as the card's click area; as a child
    // of the body it scales with it.
    button_->set_rect_visible(false);
    place(*button_, {0, 0}, CardSize);
    // The key hangs on the card rather than on the body, so the body's scaling and fading leave it
    // alone. At x 88 - 24 = 64 it is centred, and its lower edge stays 8 above the card.
    key_control_ = add_unique<KeyControlNode>(*this, *this, "KeyControlNode");
    place(*key_control_, {CardSize.x / 2 - 24, -56}, {48, 48});
    key_control_->set_mouse_filter(eng::MouseFilter::IGNORE);
    key_control_->set_key(std::make_unique<InputKey>());
    on_off_holder_ = add_unique<eng::Control>(*this, *this, "OnOffIndicatorHolder");
    place(*on_off_holder_, {CardSize.x / 2 - OnOffUiIndicator::LampSize / 2, CardSize.y + 8},
          {OnOffUiIndicator::LampSize, OnOffUiIndicator::LampSize});
    on_off_ = add_unique<OnOffUiIndicator>(*this, *on_off_holder_, "OnOffIndicator");
}

ChiefCardUI::~ChiefCardUI() = default;

std::string ChiefCardUI::description_text(const ChiefCard& card) {
    const SkillDefPtr& def = card.skill_def();
    // A card may lack a definition, so that is tested before the metadata; either lack is logged
    // and gives an empty text.
    if (!def || !def->has_metadata("chief_description")) {
        ChiefGlob::Log.error(
            eng::strf("card '%.100s' has no chief_description; it shows no text", card.card_name().c_str()));
        return {};
    }
    std::string text = card.get_chief_description();
    if (!card.exhausts()) return text;
    const std::string keyword = "Exhaust.";
    const std::string marked = eng::strf("[color=%s][font_size=%d]Exhaust.[/font_size][/color]",
                                         ExhaustKeywordColor, ExhaustKeywordSize);
    // The replacement contains the keyword itself, so the search resumes past the whole marked
    // text. Searching again from the same place would find the same word without end.
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + marked.size()))
        text.replace(at, keyword.size(), marked);
    return text;
}

void ChiefCardUI::_ready() {
    ready_ = true;
    if (InputKey* key = key_control_->key_inst()) key->set_from_string(std::to_string(card_index + 1));
    const eng::Vector2 key_at = key_control_->get_position();
    // Two steps of 0.8 seconds, 3 down and back to the start, loop as a gentle bob.
    key_bob_ = create_tween();
    key_bob_->set_loops();
    key_bob_->set_trans(eng::TransitionType::CIRC).set_ease(eng::EaseType::IN_OUT);
    key_bob_->tween_property(key_control_, &eng::Control::get_position, &eng::Control::set_position,
                             key_at + eng::Vector2(0, KeyTweenDropDistance), KeyTweenDropTime);
    key_bob_->tween_property(key_control_, &eng::Control::get_position, &eng::Control::set_position, key_at,
                             KeyTweenDropTime);
    // The body starts at zero size, so with a deferred reveal it stays unseen until scale_up is
    // called.
    body_->set_scale({0.0, 0.0});
    if (ChiefCard* shown = card.get()) {
        title_->set_text("[center]" + shown->get_card_name() + "[/center]");
        description_->set_text(description_text(*shown));
        // The rarity is used as an index, so its value must stay within the three entries of
        // RarityColors.
        title_panel_->set_color(RarityColors[static_cast<size_t>(shown->get_rarity())]);
        Skill* skill = shown->skill();
        // A card without a skill counts as harmless and takes the ally colour.
        const bool hurts = skill && (skill->casting_hitmask == Hitmask::ENEMY ||
                                     skill->casting_hitmask == Hitmask::ALL_ENEMIES);
        body_->set_color(hurts ? EnemyColor : AllyColor);
    }
    button_->pressed.connect(this, &ChiefCardUI::on_button_pressed);
    set_process_unhandled_input(true);
    if (!defer_reveal) scale_up();
    on_off_holder_->set_visible(enable_on_off_indicator);
    if (enable_on_off_indicator) {
        // Stretches the click area to 260, 24 past the card's lower edge, so it reaches into the
        // indicator's space, which starts 8 below the card.
        button_->set_size({CardSize.x, OnOffButtonHeight});
    }
    key_control_->set_visible(enable_key_control_node);
}

std::shared_ptr<eng::Tween> ChiefCardUI::body_tween() {
    // Killing the last tween first keeps two animations from pulling at the body's scale and tint
    // at once.
    if (tween_) tween_->kill();
    tween_ = create_tween();
    return tween_;
}

eng::Task<void> ChiefCardUI::scale_up() {
    // Starts from a transparent warm tint. The fade takes 0.3 * 1.2 = 0.36 seconds and the growth
    // 0.3 * 2.4 = 0.72, so the tint settles halfway through the growth, and scaled_up waits for
    // the longer of the two.
    body_->set_modulate(eng::Color(1.8, 1.5, 0.8, 0.0));
    auto tween = body_tween();
    tween->set_parallel(true);
    tween
        ->tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(1, 1),
                         BaseTime * 2.4)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::BACK);
    tween
        ->tween_property(body_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color(1, 1, 1, 1), BaseTime * 1.2)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::QUAD);
    co_await tween;
    scaled_up.emit();
}

eng::Task<void> ChiefCardUI::scale_down() {
    // Before _ready there is nothing to shrink, yet scaled_down is still emitted so that its
    // listeners can go on.
    if (!ready_) {
        scaled_down.emit();
        co_return;
    }
    disable_input();
    auto tween = body_tween();
    tween
        ->tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(0, 0),
                         BaseTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::QUAD);
    co_await tween;
    scaled_down.emit();
}

eng::Task<void> ChiefCardUI::discard_anim() {
    // Input goes off before the ready check, so a card discarded early also stops answering clicks
    // and keys.
    disable_input();
    if (!ready_) co_return;
    auto tween = body_tween();
    tween->set_parallel(true);
    tween
        ->tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(1.12, 1.12),
                         DiscardPuffTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::SINE);
    tween
        ->tween_property(body_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color(1.6, 1.3, 0.5, 1.0), DiscardPuffTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::SINE);
    // chain() opens a new step that waits for the puff, and the fade added next runs beside the
    // collapse. The whole takes 0.07 + 0.32 = 0.39 seconds.
    tween->chain()
        .tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(0, 0),
                        DiscardCollapseTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::CIRC);
    tween
        ->tween_property(body_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color(1.8, 1.4, 0.4, 0.0), DiscardCollapseTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::QUAD);
    co_await tween;
}

eng::Task<void> ChiefCardUI::exhaust_anim() {
    disable_input();
    if (!ready_) co_return;
    auto tween = body_tween();
    tween->set_parallel(true);
    // The default curve for the two flash tweens, which set none of their own; the collapse tweens
    // override it.
    tween->set_trans(eng::TransitionType::SINE);
    tween->tween_property(body_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                          ExhaustGlowColor, ExhaustFlashTime);
    tween->tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(1.05, 1.05),
                          ExhaustFlashTime);
    tween->chain()
        .tween_property(body_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(0, 0),
                        ExhaustCollapseTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::CIRC);
    tween
        ->tween_property(body_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         ExhaustAshColor, ExhaustCollapseTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::QUAD);
    co_await tween;
}

void ChiefCardUI::disable_input() {
    // The flag is the lasting guard: _ready turns unhandled input on, but both input handlers test
    // the flag first. Nothing in this class clears it again.
    input_disabled_ = true;
    set_process_unhandled_input(false);
    button_->set_disabled(true);
}

void ChiefCardUI::enable_on_off() { on_off_->set_is_active(true); }

void ChiefCardUI::disable_on_off() { on_off_->set_is_active(false); }

void ChiefCardUI::grab_button_focus() { button_->grab_focus(); }

void ChiefCardUI::on_button_pressed() {
    if (!input_disabled_) pressed.emit();
}

void ChiefCardUI::_unhandled_input(eng::InputEvent& event) {
    if (input_disabled_) return;
    const std::string action = card_action_name();
    // Asks first whether the action exists, since its name is built from the card's index and not
    // from a fixed list.
    if (!eng::Input::get().has_action(action) || !event.is_action_pressed(action)) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    pressed.emit();
}

}  // namespace quib
