/*
 * Shows an effect's icon with a live stack count, and lays out a separate framed chip with a label
 * for a count. The holder's constructor builds empty parts and _ready moves the icon in, so `icon`
 * must be set before the holder enters the tree. follow_stacks works on either side of that:
 * earlier it just stores the effect, later it switches the label at once.
 */
#include "main/battle/interface/unit_plate/effect_holder.h"

#include "main/effect/effect.h"
#include "main/helper/marrow_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"

namespace quib {

EffectHolder::EffectHolder() {
    set_name("EffectHolder");
    set_clip_contents(false);
    set_custom_minimum_size({24, 24});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    icon_holder_ = create_child<eng::Node2D>();
    icon_holder_->set_name("IconHolder");
    stack_label_ = create_child<QuibTextLabel>();
    stack_label_->set_name("StackLabel");
    stack_label_->set_anchors_and_offsets_preset(eng::LayoutPreset::BOTTOM_RIGHT);
    stack_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    wiki_button_ = create_child<NinePatchButton>();
    wiki_button_->set_name("WikiButton");
    wiki_button_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // On plates the effects click button opens the inspect popup instead.
    wiki_button_->set_mouse_filter(eng::MouseFilter::IGNORE);
    wiki_button_->set_modulate({1, 1, 1, 0});
    wiki_button_->hide_look();
}

void EffectHolder::_ready() {
    if (icon) {
        icon->set_scale({IconScale, IconScale});
        icon_holder_->add_child(std::move(icon));
    }
    ready_ = true;
    show_stacks();
    _resized();
}

void EffectHolder::follow_stacks(std::shared_ptr<Effect> effect) {
    // Disconnected while the old effect is still at hand; otherwise its changes would keep
    // overwriting the new effect's count.
    if (stack_effect && stacks_followed_) stack_effect->stack_count_changed.disconnect(stacks_followed_);
    stacks_followed_ = {};
    stack_effect = std::move(effect);
    if (ready_) show_stacks();
}

void EffectHolder::replay_icon() {
    // Goes through the children because _ready has moved the node out of `icon`.
    for (eng::Node* icon_node : icon_holder_->get_children()) MarrowGlob::restart_sub_plays(*icon_node);
}

void EffectHolder::show_stacks() {
    if (!stack_effect) {
        stack_label_->hide();
        return;
    }
    stack_label_->set_text(std::to_string(stack_effect->stack_count));
    // The signal reports changes only, hence the text set above; the connection is kept for
    // follow_stacks to undo.
    stacks_followed_ = stack_effect->stack_count_changed.connect(
        this, [this](int count) { stack_label_->set_text(std::to_string(count)); });
    stack_label_->show();
}

void EffectHolder::_resized() {
    // The constructor sets a minimum size before icon_holder_ exists, so a resize may come that
    // early.
    if (icon_holder_) icon_holder_->set_position(get_size() * 0.5);
}

EffectOverflowChip::EffectOverflowChip() {
    set_name("EffectOverflowChip");
    set_custom_minimum_size({28, 24});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    frame_ = create_child<NinePatchPanel>();
    frame_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    frame_->set_mouse_filter(eng::MouseFilter::IGNORE);
    count_label_ = create_child<QuibTextLabel>();
    count_label_->set_name("CountLabel");
    count_label_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    count_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
}

}  // namespace quib
