/*
 * Applies a map's ambient colour to its CanvasModulate child and describes the map's lighting as
 * plain data. The colour is stored in the node itself, so it can be set before the child is
 * reachable; _ready then brings the child up to date. The snapshot reads that stored colour and
 * the point lights as they are at the time of the call.
 */
#include "main/zone/map/zone_lighting.h"

#include <limits>

#include "engine/render/light_2d.h"

namespace quib {

const eng::ClassInfo& ZoneLighting::static_class_info() {
    // Built on the first call and kept in a function-local static, so later calls return the same
    // object.
    static const eng::ClassInfo& info =
        eng::ClassBuilder<ZoneLighting>::make("ZoneLighting", [](eng::ClassBuilder<ZoneLighting>& c) {
            c.property("ambient_color", &ZoneLighting::get_ambient_color, &ZoneLighting::set_ambient_color,
                       eng::Color(1, 1, 1, 1))
                .base<eng::Node2D>();
        });
    return info;
}

eng::CanvasModulate* ZoneLighting::canvas_modulate() const {
    return dynamic_cast<eng::CanvasModulate*>(get_node_or_null("CanvasModulate"));
}

void ZoneLighting::set_ambient_color(eng::Color color) {
    ambient_color_ = color;
    // Outside the tree the colour is just stored, and _ready applies it later.
    if (!is_inside_tree()) return;
    if (eng::CanvasModulate* modulate = canvas_modulate()) modulate->set_color(color);
}

void ZoneLighting::_ready() {
    if (eng::CanvasModulate* modulate = canvas_modulate()) modulate->set_color(ambient_color_);
}

eng::Dictionary ZoneLighting::get_snapshot() const {
    eng::Array lights;
    // Without this child the list stays empty, but the snapshot still carries its key_lights key.
    if (const eng::Node* key_lights = get_node_or_null("KeyLights")) {
        for (const eng::Node* child : key_lights->get_children()) {
            const auto* light = dynamic_cast<const eng::PointLight2D*>(child);
            // Children of other kinds are skipped, and lights nested deeper are not searched for.
            if (!light) continue;
            eng::Dictionary entry;
            entry.set("offset", light->get_position());
            entry.set("color", light->get_color());
            entry.set("energy", light->get_energy());
            const eng::TextureRef& texture = light->get_texture();
            // A light without a texture gets an empty variant, so each entry has the same keys.
            entry.set("texture", texture ? eng::Variant(texture->get_path()) : eng::Variant());
            entry.set("texture_scale", light->get_texture_scale());
            // The engine's lights add their colour and reach every drawing depth of their layer.
            entry.set("blend_mode", int64_t{0});
            entry.set("range_layer_min", static_cast<int64_t>(std::numeric_limits<int>::min()));
            entry.set("range_layer_max", static_cast<int64_t>(std::numeric_limits<int>::max()));
            lights.push_back(entry);
        }
    }
    eng::Dictionary snapshot;
    snapshot.set("ambient_color", ambient_color_);
    snapshot.set("key_lights", lights);
    return snapshot;
}

}  // namespace quib
