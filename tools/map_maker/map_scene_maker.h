#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/map_maker/geometry.h"
#include "tools/map_maker/map_scene.h"
#include "tools/map_maker/scene_json.h"

// The maker of one map's scene, its work split by role: the scene put together and the zone's
// checks (map_scene.cpp), the ground, walls, paths and scattering (map_scene_look.cpp), and where
// units walk, come in and fight (map_scene_places.cpp).

namespace map_maker {

using eng::Vector2;

// "prison_overlook" -> "PrisonOverlook".
std::string camel(const std::string& words);

// The map's walkable ground per group of unit layers, in the order the rooms first name them.
struct Walkable {
    uint32_t layers;
    std::vector<Piece> pieces;
};

class Maker {
public:
    Maker(const ZoneLayout& zone, const std::set<std::string>& maps, const MapLayout& map,
          std::vector<std::string>& faults)
        : zone_(zone), maps_(maps), map_(map), faults_(faults) {}

    bool build(MadeMap& made);

private:
    void fault(const std::string& what) { faults_.push_back(map_.file + ": " + what); }
    void derive_walkable();
    bool walkable_for_party(Vector2 p) const {
        for (const Walkable& w : walkable_)
            if ((w.layers & 1u) && on_pieces(p, w.pieces)) return true;
        return false;
    }
    void expect_walkable(Vector2 p, const std::string& what) {
        if (!walkable_for_party(p))
            fault(what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                  ") stands where the party cannot walk");
    }
    void take_name(const std::string& name) {
        if (!names_.insert(name).second) fault("two nodes under the map are named \"" + name + "\"");
    }
    // Gives an area node its rectangle: a shape resource named after the area, under a "Shape" child.
    void rect_shape(SceneNode& area, const std::string& name, Vector2 size) {
        Json shape = Json::object();
        shape.set("type", "RectangleShape2D").set("properties", Json::object().set("size", size));
        resources_.set(name + "Shape", std::move(shape));
        area.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(name + "Shape"));
    }
    std::string texture(const std::string& id, const std::string& path) {
        Json entry = Json::object();
        entry.set("type", "Texture").set("path", path);
        resources_.set(id, std::move(entry));
        return id;
    }

    // Puts the instance of a generator's baked scene under `layer` and names it in `field` of the
    // generator, as the map baker leaves them: the file lies in `kind` beside the map scene, named
    // after the generator's node path.
    void baked(SceneNode& generator, const std::string& node_path, const std::string& kind,
               const std::string& field, SceneNode& layer, const std::string& instance_name);
    SceneNode ground();
    SceneNode walls();
    void spaces(SceneNode& root);
    SceneNode distribution(const Distribution& d, const std::string& parent_path);
    SceneNode paths();
    std::string curve(const std::string& id, Points points, Points in, Points out);
    std::string curve(const std::string& id, const CurveLayout& c);
    void navigation(SceneNode& root);
    void places(SceneNode& root);
    SceneNode encounters();
    SceneNode encounter_loader();
    SceneNode markers();

    const ZoneLayout& zone_;
    const std::set<std::string>& maps_;
    const MapLayout& map_;
    std::vector<std::string>& faults_;
    std::vector<Polygon> blocks_;
    std::vector<Walkable> walkable_;
    std::set<std::string> names_;
    Json resources_ = Json::object();
    int nav_polygons_ = 0;
};

}  // namespace map_maker
