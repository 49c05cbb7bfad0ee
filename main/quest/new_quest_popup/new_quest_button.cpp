/*
 * Pops up a quest news button at a fixed screen point, then leaves it at that spot on the map; a
 * press opens the quests menu through a shared callback and removes the button. Both setup and
 * _ready fit the size to the content, so the label may be set before or after the node is ready.
 */
#include "main/quest/new_quest_popup/new_quest_button.h"

#include "engine/core/tween.h"
#include "engine/input/input.h"

namespace quib {

ENG_DEFINE_CLASS(NewQuestButton, "NewQuestButton") {
    c.field("quest_id", &NewQuestButton::quest_id).base<NinePatchButton>();
}

// Returned by reference so that the menus can assign it; it is empty until then, which is why
// press tests it before calling.
std::function<void(const std::string&)>& NewQuestButton::open_quests_menu_to() {
    static std::function<void(const std::string&)> open;
    return open;
}

void NewQuestButton::setup(const eng::StringName& id, const std::string& label) {
    setup(id, label, get_color_to_use());
}

void NewQuestButton::setup(const eng::StringName& id, const std::string& label, eng::Color color) {
    quest_id = id;
    set_button_text(label);
    set_color_to_use(color);
    // Has to follow the label, since the minimum size depends on the text.
    set_size(get_combined_minimum_size());
}

void NewQuestButton::_ready() {
    NinePatchButton::_ready();
    pressed.connect(this, &NewQuestButton::press);
    set_size(get_combined_minimum_size());
    set_pivot_offset({0, 0});
    // Starts shrunk to nothing and transparent; the tween below brings both up together.
    set_scale({0, 0});
    set_modulate(eng::Color(1, 1, 1, 0));

    // Placed once in map space, at its natural size whatever the camera's zoom; it then moves with the map.
    eng::Vector2 target_scale{1, 1};
    const eng::Transform2D to_screen = eng::Input::get().get_canvas_transform();
    const eng::Vector2 canvas_scale = to_screen.get_scale();
    // A zero scale can't be inverted or divided by, so the button then keeps its position and
    // grows to scale 1.
    if (canvas_scale.x != 0 && canvas_scale.y != 0) {
        set_position(to_screen.affine_inverse().xform(ScreenAnchor));
        // Cancels the zoom: at a canvas scale of 2 the button gets 0.5 and shows at its natural
        // size.
        target_scale = {1.0 / canvas_scale.x, 1.0 / canvas_scale.y};
    }
    auto tween = create_tween();
    tween->set_parallel(true);
    tween->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, target_scale, ScaleInTime)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
    tween
        ->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color(1, 1, 1, 1), FadeInTime)
        .set_trans(eng::TransitionType::SINE);
}

void NewQuestButton::press() {
    if (!quest_id.empty() && open_quests_menu_to()) open_quests_menu_to()(quest_id.str());
    queue_free();
}

}  // namespace quib
