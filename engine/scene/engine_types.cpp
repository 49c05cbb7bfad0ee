// The engine's own node and resource types (the interface controls in ui_types.cpp). The scene module
// reaches down to every module it names here; those modules never include the scene module, so their
// types join through this file.

#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/state.h"
#include "engine/ai/state_machine.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/timer.h"
#include "engine/geom/curve_2d.h"
#include "engine/geom/path_2d.h"
#include "engine/nav/navigation_agent_2d.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/pointer_picker.h"
#include "engine/physics/shape_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/font.h"
#include "engine/render/light_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/multimesh.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/render/particles_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/packed_scene.h"

namespace eng {

// Declared outside the unnamed namespace on purpose of linkage: inside it, the name would mean a
// function private to this file, and the call at the end of register_engine_types would find no
// definition.
void register_ui_types(NodeRegistry& registry);

namespace {

void register_core_types(NodeRegistry& r) {
    // Each signal pairs a text name with a pointer to the member that carries it. The compiler
    // checks the member, which must be public, but not the text: renaming a member breaks the
    // build here, while a misspelt string goes unnoticed until something looks the signal up.
    r.add<Node>("Node")
        .signal("ready", &Node::ready)
        .signal("tree_entered", &Node::tree_entered)
        .signal("tree_exiting", &Node::tree_exiting)
        .signal("tree_exited", &Node::tree_exited)
        .signal("renamed", &Node::renamed)
        .signal("child_entered_tree", &Node::child_entered_tree)
        .signal("child_exiting_tree", &Node::child_exiting_tree);
    r.add<CanvasItem>("CanvasItem")
        .signal("visibility_changed", &CanvasItem::visibility_changed)
        .signal("draw", &CanvasItem::draw)
        .signal("item_rect_changed", &CanvasItem::item_rect_changed);
    r.add<Node2D>("Node2D");
    r.add<CanvasLayer>("CanvasLayer").signal("visibility_changed", &CanvasLayer::visibility_changed);
    r.add<Timer>("Timer").signal("timeout", &Timer::timeout);
    // Scene files load themselves; the entry lets a resources table name one by path.
    r.add_resource<PackedScene>("PackedScene").create = nullptr;
}

void register_render_types(NodeRegistry& r) {
    r.add<Camera2D>("Camera2D");
    r.add<CanvasModulate>("CanvasModulate");
    r.add<PointLight2D>("PointLight2D");
    r.add<MultiMeshInstance2D>("MultiMeshInstance2D");
    r.add<Particles2D>("Particles2D").signal("finished", &Particles2D::finished);
    r.add<RenderTarget>("RenderTarget");
    // The text is the same as Sprite2D::get_class_name returns; change the two together, or a
    // sprite would report a name other than the one it is registered under.
    r.add<Sprite2D>("Sprite2D");
    r.add<Polygon2D>("Polygon2D");
    r.add<Line2D>("Line2D");
    r.add<OnScreenEnabler2D>("OnScreenEnabler2D")
        .signal("screen_entered", &OnScreenEnabler2D::screen_entered)
        .signal("screen_exited", &OnScreenEnabler2D::screen_exited);

    // Goes through Texture::load, so two entries naming the same picture share one texture while
    // it is kept. A setting changed on it, such as nearest filtering, therefore shows for both. A
    // file that gives no image yields a null pointer.
    r.add_resource_loader<Texture>("Texture", {".png", ".jpg", ".jpeg"},
                                   [](const std::string& file) { return Texture::load(file); });
    r.add_resource_loader<Font>("Font", {".ttf", ".otf"},
                                [](const std::string& file) { return Font::load(file); });
    // No extensions and no load function here, unlike the two above: these are registered by type
    // name alone.
    r.add_resource<FontVariation>("FontVariation");
    r.add_resource<MultiMesh>("MultiMesh");
}

void register_audio_types(NodeRegistry& r) {
    // The same text, "finished", also names a signal of Particles2D. The two stay apart because
    // each is added to the entry its own add call returned.
    r.add<AudioStreamPlayer>("AudioStreamPlayer").signal("finished", &AudioStreamPlayer::finished);
    r.add_resource_loader<AudioStream>("AudioStream", {".wav", ".mp3", ".ogg"},
                                       [](const std::string& file) { return AudioStream::load(file); });
}

void register_geom_types(NodeRegistry& r) {
    // Curves and gradients go in through add_resource, Path2D through add: a type put in with the
    // wrong call would be registered as the wrong kind.
    r.add_resource<Curve2D>("Curve2D");
    r.add<Path2D>("Path2D");
    r.add_resource<Curve>("Curve");
    r.add_resource<Gradient>("Gradient");
}

// The pointer signals every collision object has; the abstract base itself is not a file type.
NodeTypeInfo& pointer_signals(NodeTypeInfo& t) {
    // Hands the entry back so that the caller can go on chaining. Area2D ends up with six signals
    // this way, the two from here and four of its own.
    return t.signal("mouse_entered", &CollisionObject2D::mouse_entered)
        .signal("mouse_exited", &CollisionObject2D::mouse_exited);
}

// The physics and navigation tables keep to their own fields, so each names Node2D for the
// position, rotation and scale a map places them with.
void register_physics_types(NodeRegistry& r) {
    pointer_signals(r.add<Area2D, Node2D>("Area2D"))
        .signal("body_entered", &Area2D::body_entered)
        .signal("body_exited", &Area2D::body_exited)
        .signal("area_entered", &Area2D::area_entered)
        .signal("area_exited", &Area2D::area_exited);
    // The bodies add no signals of their own here, so the wrapper gives them all they register.
    // The shape nodes below are added without it.
    pointer_signals(r.add<StaticBody2D, Node2D>("StaticBody2D"));
    pointer_signals(r.add<CharacterBody2D, Node2D>("CharacterBody2D"));
    r.add<CollisionShape2D, Node2D>("CollisionShape2D");
    r.add<CollisionPolygon2D, Node2D>("CollisionPolygon2D");
    r.add<PointerPicker>("PointerPicker");

    // Each concrete shape has its own entry, since an entry ties one name to one class; a new
    // shape class needs a line here as well.
    r.add_resource<CircleShape2D>("CircleShape2D");
    r.add_resource<RectangleShape2D>("RectangleShape2D");
    r.add_resource<CapsuleShape2D>("CapsuleShape2D");
    r.add_resource<ConvexPolygonShape2D>("ConvexPolygonShape2D");
    r.add_resource<ConcavePolygonShape2D>("ConcavePolygonShape2D");
    r.add_resource<SegmentShape2D>("SegmentShape2D");
}

void register_nav_types(NodeRegistry& r) {
    r.add<NavigationRegion2D, Node2D>("NavigationRegion2D");
    r.add<NavigationLink2D, Node2D>("NavigationLink2D");
    // Names no Node2D, unlike the region and the link, so this entry does not ask for the placing
    // fields that they do.
    r.add<NavigationAgent2D>("NavigationAgent2D")
        .signal("velocity_computed", &NavigationAgent2D::velocity_computed)
        .signal("navigation_finished", &NavigationAgent2D::navigation_finished)
        .signal("target_reached", &NavigationAgent2D::target_reached)
        .signal("path_changed", &NavigationAgent2D::path_changed);
}

// A figure placed in a scene by its file path, and the nodes that ride its bones.
void register_anim_types(NodeRegistry& r) {
    // The second type argument is Node2D here too, for the same placing fields as the physics
    // nodes.
    r.add<SkeletalSprite, Node2D>("SkeletalSprite").signal("figure_changed", &SkeletalSprite::figure_changed);
    r.add<BoneFollower, Node2D>("BoneFollower");
}

void register_ai_types(NodeRegistry& r) {
    // The signals are tied to State's own members; the two entries below list none themselves.
    r.add<State>("State").signal("entered", &State::entered).signal("exited", &State::exited);
    r.add<StateMachine>("StateMachine");
    r.add<BehaviorTreeState>("BehaviorTreeState");
}

}  // namespace

// The one entry point for all the tables. Core runs first, so Node2D is already registered when
// the physics, navigation and animation tables name it. A new type goes into the table of its
// module; a new module needs a table of its own and a call here, for without the call its types
// compile but are never registered.
void register_engine_types(NodeRegistry& registry) {
    register_core_types(registry);
    register_render_types(registry);
    register_audio_types(registry);
    register_geom_types(registry);
    register_physics_types(registry);
    register_nav_types(registry);
    register_anim_types(registry);
    register_ai_types(registry);
    register_ui_types(registry);
}

}  // namespace eng
