/*
 * Draws the chevron as two sprites and moves them with two tweens: an endless one for their height
 * and a short one for colour, scale and rotation. The two write different properties, so a change
 * of look does not disturb the bob. The reasons sit sorted in current_types and the last one
 * decides the look. add_type and remove_type start a new look only when that last entry changes
 * while the arrow is in the tree; _ready catches up with anything added earlier.
 */
#include "main/unit/unit_arrow.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/render/canvas.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1, so 255 becomes 1.0; the result is
// opaque.
constexpr eng::Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

// Indexed by the value of Type, so the rows have to follow the order of the enum, with one row for
// each value. EVENT makes a full turn from the default angle, and DEATH turns further while
// shrinking to nothing.
const std::array<UnitArrow::TypeInfo, 5> TypeInfos{{
    {rgb(250, 250, 210), 0.7, 0.0},
    {rgb(255, 20, 147), 0.7, 0.0},
    {rgb(0, 255, 127), 0.8, 0.0},
    {rgb(255, 0, 0), 1.35, 360.0},
    {rgb(0, 0, 0), 0.0, 720.0},
}};

// A chevron pointing down at the head, its tip at the sprite's origin.
const std::vector<eng::Vector2> Chevron{{0, 0}, {-20, -22}, {-9, -22}, {0, -12}, {9, -22}, {20, -22}};
constexpr double RimWidth = 3.0;
const eng::Color RimColor{0.08, 0.07, 0.1, 1.0};

}  // namespace

void UnitArrowSprite::_draw(eng::Canvas& canvas) {
    if (layer_ == Layer::BACKGROUND) {
        // Filled in white so that the sprite's modulate alone gives the colour.
        canvas.draw_colored_polygon(Chevron, eng::Color(1, 1, 1, 1));
        return;
    }
    std::vector<eng::Vector2> ring = Chevron;
    // The first point is repeated to close the outline: six corners make a line of seven points.
    ring.push_back(Chevron.front());
    canvas.draw_polyline(ring, RimColor, RimWidth, true);
}

const UnitArrow::TypeInfo& UnitArrow::type_info(Type type) { return TypeInfos[static_cast<size_t>(type)]; }

UnitArrow::UnitArrow() {
    auto* background = create_child<UnitArrowSprite>(UnitArrowSprite::Layer::BACKGROUND);
    background->set_name("Background");
    background_ = background;
    auto* frame = create_child<UnitArrowSprite>(UnitArrowSprite::Layer::FRAME);
    frame->set_name("Frame");
    frame_ = frame;
}

void UnitArrow::_ready() {
    const TypeInfo& look = type_info(Type::DEFAULT);
    // The default look is set outright, which gives the tween at the end of _ready a defined
    // start.
    for (eng::Node2D* sprite : {get_background(), get_frame()}) {
        sprite->set_scale({look.scale, look.scale});
        sprite->set_rotation_degrees(look.rotation_degrees);
        sprite->set_position({0.0, YStart});
    }
    get_background()->set_modulate(look.color);
    set_idle();
    // The lift is added to the position already set. From position zero, a figure 200 high puts
    // the tip between 220 and 240 above the origin as it bobs.
    const UnitRoot* root = unit_root.get();
    if (const UnitSkeleton* skeleton = root ? root->get_skeleton() : nullptr)
        set_position(get_position() + eng::Vector2(0.0, -static_cast<double>(skeleton->model_height)));
    // Reasons added before the arrow entered the tree show now.
    tween_to(get_highest_type());
}

void UnitArrow::set_idle() {
    // Two bobs at once would both write the sprites' heights.
    if (idle_bob_) idle_bob_->kill();
    // One endless tween moves both sprites, each half in one step: the frame trails the background
    // within each half and both meet at the ends. Every unit carries an arrow all fight long.
    idle_bob_ = create_tween();
    idle_bob_->set_loops(0).set_trans(eng::TransitionType::CUBIC);
    eng::Node2D* background = get_background();
    eng::Node2D* frame = get_frame();
    auto bob = [](eng::Node2D* sprite) {
        return [sprite](const double& y) { sprite->set_position({sprite->get_position().x, y}); };
    };
    // Up from -20 to -40, then back down, 1.2 seconds each way, so a whole bob takes 2.4 seconds.
    for (const auto& [from, to] : {std::pair{YStart, YTop}, std::pair{YTop, YStart}}) {
        idle_bob_->tween_method<double>(bob(background), from, to, TweenTime, background)
            .set_ease(eng::EaseType::IN_OUT);
        // Joins the background's step just added; without parallel() the frame would wait for the
        // background to finish.
        idle_bob_->parallel()
            .tween_method<double>(bob(frame), from, to, TweenTime, frame)
            .set_ease(eng::EaseType::IN);
    }
}

void UnitArrow::add_type(Type type) {
    const Type before = get_highest_type();
    // Keeps the list sorted and allows duplicates. Adding ACTIVE_HERO to DEFAULT, EVENT puts it
    // between them; EVENT stays on top and no tween starts.
    current_types.insert(std::upper_bound(current_types.begin(), current_types.end(), type), type);
    if (get_highest_type() > before && is_inside_tree()) tween_to(get_highest_type());
}

void UnitArrow::remove_type(Type type) {
    const Type before = get_highest_type();
    // Takes out a single entry: if two holders added EVENT, the arrow keeps that look until both
    // have removed it.
    auto it = std::find(current_types.begin(), current_types.end(), type);
    ENG_DEV_CHECK(it != current_types.end(), "tried to remove non-existant index");
    if (it == current_types.end()) return;
    // The last DEFAULT stays, so the list is never emptied here and get_highest_type always has a
    // last entry to read.
    if (type == Type::DEFAULT && std::count(current_types.begin(), current_types.end(), Type::DEFAULT) == 1)
        return;
    current_types.erase(it);
    if (before > get_highest_type() && is_inside_tree()) tween_to(get_highest_type());
}

bool UnitArrow::has_type(Type type) const {
    return std::find(current_types.begin(), current_types.end(), type) != current_types.end();
}

void UnitArrow::tween_to(Type type) {
    const TypeInfo& look = type_info(type);
    // Stops a change of look still under way; the new one goes on from the values reached so far.
    if (look_tween_) look_tween_->kill();
    look_tween_ = create_tween();
    look_tween_->set_parallel().set_trans(eng::TransitionType::CUBIC).set_ease(eng::EaseType::IN);
    eng::Node2D* background = get_background();
    eng::Node2D* frame = get_frame();
    // Only the background takes the colour; the frame keeps that of its rim.
    look_tween_->tween_property(background, &eng::Node2D::get_modulate, &eng::Node2D::set_modulate,
                                look.color, ColorTweenTime);
    for (eng::Node2D* sprite : {background, frame}) {
        look_tween_->tween_property(sprite, &eng::Node2D::get_scale, &eng::Node2D::set_scale,
                                    eng::Vector2(look.scale, look.scale), ColorTweenTime);
        // The table holds degrees while the tweened property is in radians, so 360 becomes 2 pi.
        look_tween_->tween_property(sprite, &eng::Node2D::get_rotation, &eng::Node2D::set_rotation,
                                    eng::deg_to_rad(look.rotation_degrees), ColorTweenTime);
    }
}

}  // namespace quib
