// The engine's own node and resource types. Modules added later (interface, physics, navigation,
// animation, behaviour) add their lines here, or the game adds them at start-up.

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/timer.h"
#include "engine/geom/curve_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/font.h"
#include "engine/render/light_2d.h"
#include "engine/render/multimesh.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/particles_2d.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/node_registry.h"

namespace eng {

namespace {

void register_core_types(NodeRegistry& r) {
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
}

void register_render_types(NodeRegistry& r) {
    r.add<Camera2D>("Camera2D");
    r.add<CanvasModulate>("CanvasModulate");
    r.add<PointLight2D>("PointLight2D");
    r.add<MultiMeshInstance2D>("MultiMeshInstance2D");
    r.add<Particles2D>("Particles2D").signal("finished", &Particles2D::finished);
    r.add<RenderTarget>("RenderTarget");

    r.add_resource_loader<Texture>("Texture", {".png", ".jpg", ".jpeg"},
                                   [](const std::string& file) { return Texture::load(file); });
    r.add_resource_loader<Font>("Font", {".ttf", ".otf"},
                                [](const std::string& file) { return Font::load(file); });
    r.add_resource<MultiMesh>("MultiMesh");
}

void register_audio_types(NodeRegistry& r) {
    r.add<AudioStreamPlayer>("AudioStreamPlayer").signal("finished", &AudioStreamPlayer::finished);
    r.add_resource_loader<AudioStream>("AudioStream", {".wav", ".mp3", ".ogg"},
                                       [](const std::string& file) { return AudioStream::load(file); });
}

void register_geom_types(NodeRegistry& r) {
    r.add_resource<Curve2D>("Curve2D");
    r.add_resource<Curve>("Curve");
    r.add_resource<Gradient>("Gradient");
}

}  // namespace

void register_engine_types(NodeRegistry& registry) {
    register_core_types(registry);
    register_render_types(registry);
    register_audio_types(registry);
    register_geom_types(registry);
}

}  // namespace eng
