/*
 * Turns scattered positions into a detached container node named "Props" that the caller owns and
 * adds to the map. The base bake_container asks _get_instance for one node per position and passes
 * it through _apply_ready_changes, so the tuft and tree factories override only those hooks. The
 * multi-mesh grass and floor decal factories replace bake_container itself and draw in batches,
 * with no node per position. Random choices come from the shared global generator, so the number
 * and order of draws affect whatever draws from it next.
 */
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/core/node2d.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/zone/map_nodes/decal_multimesh_baker.h"
#include "main/zone/zone_glob.h"

namespace quib {

// Defaults are read from a default-constructed skin, so the header's initialisers stay their only
// source.
ENG_DEFINE_CLASS(FloorDecalSkin, "FloorDecalSkin") {
    const FloorDecalSkin d;
    c.field("decal_pool", &FloorDecalSkin::decal_pool)
        .field("rotation_max_deg", &FloorDecalSkin::rotation_max_deg, d.rotation_max_deg)
        .field("scale_min", &FloorDecalSkin::scale_min, d.scale_min)
        .field("scale_max", &FloorDecalSkin::scale_max, d.scale_max)
        .base<eng::Resource>();
}

namespace {

std::unique_ptr<eng::Node2D> empty_props() {
    auto props = std::make_unique<eng::Node2D>();
    props->set_name("Props");
    return props;
}

}  // namespace

std::unique_ptr<eng::Node2D> PropFactory::_get_instance() { return std::make_unique<eng::Node2D>(); }

void PropFactory::_apply_ready_changes(eng::Node2D&) {}

// The result may hold fewer props than there are positions, because a null instance skips its
// position. Props are collected first and parented after sorting, since child order decides which
// one draws on top. The sort is stable, so props at the same height keep the order of their
// positions.
std::unique_ptr<eng::Node2D> PropFactory::bake_container(const std::vector<eng::Vector2>& positions) {
    std::vector<std::unique_ptr<eng::Node2D>> made;
    made.reserve(positions.size());
    for (const eng::Vector2& p : positions) {
        std::unique_ptr<eng::Node2D> prop = _get_instance();
        if (!prop) continue;
        // The position is set before the ready changes, so an override can rely on it.
        prop->set_position(p);
        _apply_ready_changes(*prop);
        made.push_back(std::move(prop));
    }
    // Lower props are nearer the viewer and draw later.
    std::stable_sort(made.begin(), made.end(),
                     [](const auto& a, const auto& b) { return a->get_position().y < b->get_position().y; });
    std::unique_ptr<eng::Node2D> props = empty_props();
    for (auto& prop : made) props->add_child(std::move(prop));
    return props;
}

// A FloorDecalFactory comes back without a skin. The caller has to set one before baking, or the
// bake yields an empty container.
std::unique_ptr<PropFactory> PropFactory::get_factory(DistPolygon::Types type) {
    switch (type) {
        case DistPolygon::Types::GRASS: return std::make_unique<TutorialGrassFactory>();
        case DistPolygon::Types::GRASS_MULTIMESH: return std::make_unique<MultiMeshGrassFactory>();
        case DistPolygon::Types::FLOOR_DECALS: return std::make_unique<FloorDecalFactory>();
        // These types, like a value outside the enum, leave the switch and get the tree factory.
        case DistPolygon::Types::TREES:
        case DistPolygon::Types::NODE2D_ANCHORS: break;
    }
    return std::make_unique<GroveTreeFactory>();
}

std::unique_ptr<eng::Node2D> TutorialGrassFactory::_get_instance() {
    auto tuft = std::make_unique<eng::Node2D>();
    auto* sprite = tuft->create_child<eng::SkeletalSprite>();
    sprite->set_name("Grass");
    sprite->set_scale({TuftScale, TuftScale});
    // Both bounds can be drawn, so the figures are b1, b2 and b3; a pick of 2 loads
    // "b2.figure.json" from the figure folder.
    const int64_t pick = eng::global_rng().randi_range(1, 3);
    sprite->set_figure_path(std::string(FigureFolder) + "b" + std::to_string(pick) + ".figure.json");
    auto* enabler = tuft->create_child<eng::OnScreenEnabler2D>();
    enabler->set_rect(eng::Rect2(-20, -20, 20, 20));
    return tuft;
}

// Looks at direct children only and passes over those that are not skeletal sprites, such as the
// tuft's enabler. A sprite with no animation state, or for which no track entry comes back, is
// left as it is. Calling this again restarts "blow" at a new random point: a draw of 0.25 on a
// 2-second loop starts it at 0.5 seconds.
void TutorialGrassFactory::_apply_ready_changes(eng::Node2D& instance) {
    for (eng::Node* child : instance.get_children()) {
        auto* sprite = dynamic_cast<eng::SkeletalSprite*>(child);
        if (!sprite || !sprite->get_animation_state()) continue;
        eng::TrackEntryRef entry = sprite->get_animation_state()->set_animation(0, "blow", true);
        if (!entry) continue;
        // Tufts that start together would sway in step.
        entry->set_track_time(eng::global_rng().randf() * entry->get_duration());
        entry->set_time_scale(BlowTimeScale);
    }
}

// Returns null when the scene is missing, fails to load or has a root that is not a 2D node; the
// base bake then leaves that position empty.
std::unique_ptr<eng::Node2D> GroveTreeFactory::_get_instance() {
    if (!eng::ResourceLoader::exists(TreeScene)) {
        ZoneGlob::Log.warning(
            eng::strf("GroveTreeFactory: no tree scene at %s", std::string(TreeScene).c_str()));
        return nullptr;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(TreeScene);
    std::unique_ptr<eng::Node> tree = scene ? scene->instantiate() : nullptr;
    // The type is checked while the unique_ptr still owns the tree, so a root of the wrong type is
    // freed on return. Ownership is released only once the cast is known to hold.
    if (!dynamic_cast<eng::Node2D*>(tree.get())) return nullptr;
    return std::unique_ptr<eng::Node2D>(static_cast<eng::Node2D*>(tree.release()));
}

// Builds one quad and gives it a transform and a wind phase per position. Instances keep the order
// of the positions; unlike the base version, nothing is sorted by height here.
std::unique_ptr<eng::Node2D> MultiMeshGrassFactory::bake_container(
    const std::vector<eng::Vector2>& positions) {
    // Packaged art is found from the resource root, wherever the game was started, and a baked scene
    // names it by its packaged path.
    eng::TextureRef atlas = eng::ResourceLoader::load_as<eng::Texture>(GrassAtlas);
    auto mesh = std::make_shared<eng::MultiMesh>();
    const eng::Vector2 size = GrassRegion.size;
    // The blade stands on its bottom edge's centre.
    mesh->vertices = {{-size.x / 2, -size.y}, {size.x / 2, -size.y}, {size.x / 2, 0}, {-size.x / 2, 0}};
    // Without a usable atlas the quad keeps the full 0 to 1 range, and the bake still returns its
    // node. The size check also prevents a division by zero below.
    eng::Vector2 uv0{0, 0}, uv1{1, 1};
    if (atlas && atlas->get_size().x > 0 && atlas->get_size().y > 0) {
        const eng::Vector2 at = atlas->get_size();
        // Pixel coordinates become fractions of the atlas. In a 100 by 50 atlas, the region at (6,
        // 6) sized 19 by 24 runs from (0.06, 0.12) to (0.25, 0.6).
        uv0 = {GrassRegion.position.x / at.x, GrassRegion.position.y / at.y};
        uv1 = {(GrassRegion.position.x + size.x) / at.x, (GrassRegion.position.y + size.y) / at.y};
    } else {
        ZoneGlob::Log.warning(
            eng::strf("MultiMeshGrassFactory: no grass atlas at %s", std::string(GrassAtlas).c_str()));
    }
    mesh->uvs = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // The count is set before the loop, which writes each instance by index.
    mesh->set_instance_count(static_cast<int>(positions.size()));
    eng::RandomNumberGenerator& rng = eng::global_rng();
    for (size_t i = 0; i < positions.size(); ++i) {
        // The tilt is in radians, about 3.4 degrees either way, and the scale runs from 0.594 to
        // 0.726.
        const double rotation = rng.randf_range(-0.06, 0.06);
        const double s = VisualScale * rng.randf_range(0.9, 1.1);
        mesh->set_instance_transform(int(i), eng::Transform2D::from_parts(positions[i], rotation, {s, s}));
        // Each blade's own phase in the wind.
        double r = rng.randf();
        // Folding 1 back to 0 keeps the stored phase in the half-open range from 0 up to 1.
        if (r >= 1.0) r = 0.0;
        mesh->set_instance_custom_data(int(i), eng::Color(r, 0, 0, 0));
    }
    std::unique_ptr<eng::Node2D> props = empty_props();
    auto* draw = props->create_child<eng::MultiMeshInstance2D>();
    draw->set_name("MultiMeshGrass");
    draw->set_multimesh(std::move(mesh));
    draw->set_texture(std::move(atlas));
    auto wind = std::make_shared<eng::ShaderMaterial>(eng::Shader::wind());
    // The blade sways from its feet, the region's bottom row, not the atlas's.
    wind->set_shader_parameter("uv_top", uv0.y);
    wind->set_shader_parameter("uv_bottom", uv1.y);
    draw->set_material(std::move(wind));
    return props;
}

std::unique_ptr<eng::Node2D> FloorDecalFactory::bake_container(const std::vector<eng::Vector2>& positions) {
    // This check also keeps `last` below from becoming -1.
    if (!skin || skin->decal_pool.empty()) return empty_props();
    eng::RandomNumberGenerator& rng = eng::global_rng();
    std::vector<eng::TextureRef> textures;
    std::vector<eng::Transform2D> transforms;
    const int64_t last = static_cast<int64_t>(skin->decal_pool.size()) - 1;
    for (const eng::Vector2& p : positions) {
        // Textures and transforms are parallel lists: entry i of both belongs to position i, so
        // each pass must append to both.
        textures.push_back(skin->decal_pool[size_t(rng.randi_range(0, last))]);
        const double angle = rng.randf_range(-skin->rotation_max_deg, skin->rotation_max_deg) * M_PI / 180.0;
        const double s = rng.randf_range(skin->scale_min, skin->scale_max);
        transforms.push_back(eng::Transform2D::from_parts(p, angle, {s, s}));
    }
    return DecalMultiMeshBaker::bake(textures, transforms, "Props");
}

}  // namespace quib
