#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"

#include "engine/core/log.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/zone_glob.h"

namespace quib {

const eng::ClassInfo& DistPolygon::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<DistPolygon>::make("DistPolygon", [](eng::ClassBuilder<DistPolygon>& c) {
            c.property("distribution_type", &DistPolygon::get_distribution_type,
                       &DistPolygon::set_distribution_type, Types::GRASS)
                .field("target_count", &DistPolygon::target_count, 1)
                .property(
                    "anchor_points",
                    [](const DistPolygon& p) {
                        eng::Array out;
                        for (const auto& ref : p.anchor_points) {
                            const eng::Node2D* node = ref.get();
                            out.push_back(node ? eng::Variant::from_object_id(node->get_instance_id())
                                               : eng::Variant());
                        }
                        return out;
                    },
                    [](DistPolygon& p, eng::Array nodes) {
                        p.anchor_points.clear();
                        for (size_t i = 0; i < nodes.size(); ++i)
                            p.anchor_points.emplace_back(
                                dynamic_cast<eng::Node2D*>(eng::object_from_id(nodes[i].as_object_id())));
                    })
                .field("did_calculate", &DistPolygon::did_calculate, false)
                .base<eng::Polygon2D>();
        });
    return info;
}

void DistPolygon::set_distribution_type(Types type) {
    distribution_type_ = type;
    check_color();
}

void DistPolygon::check_color() {
    switch (distribution_type_) {
        case Types::GRASS: set_color(eng::Color::hex(0x47a0593c)); break;
        case Types::FLOOR_DECALS: set_color(eng::Color::hex(0x5544331f)); break;
        case Types::NODE2D_ANCHORS: set_color(eng::Color::hex(0x4f7fbf3c)); break;
        case Types::TREES:
        case Types::GRASS_MULTIMESH: set_color(eng::Color::hex(0x63440f4d)); break;
    }
}

std::vector<eng::Vector2> DistPolygon::get_anchor_positions() const {
    std::vector<eng::Vector2> positions;
    for (const auto& ref : anchor_points) {
        if (const eng::Node2D* anchor = ref.get()) positions.push_back(anchor->get_global_position());
    }
    return positions;
}

void DistPolygon::_ready() {
    if (eng::ToolMode::is_active()) return;
    if (!did_calculate)
        ZoneGlob::Log.warning(
            eng::strf("DistPolygon at %s loaded without did_calculate — press 'calculate' in "
                      "the editor to populate props.",
                      get_path().c_str()));
    // Anchors stay valid for the spawners; the area itself is not drawn in the game.
    if (distribution_type_ == Types::NODE2D_ANCHORS) set_visible(false);
}

}  // namespace quib
