#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/control.h"

namespace quib {

class MinimapResource;

// Draws what the field minimap hands it, mapping world points onto its own rectangle: the
// geometry under the fog, the dots over it.
class MinimapPainter : public eng::Control {
public:
    static constexpr const char* NodeName = "MinimapPainter";

    MinimapPainter();
    ~MinimapPainter() override;
    std::string get_class_name() const override { return "MinimapPainter"; }

    // Copies the colours, radii and widths.
    void set_settings(const MinimapResource& settings);

    std::vector<std::vector<eng::Vector2>> lines;
    std::vector<std::pair<eng::Vector2, eng::Vector2>> archways;
    std::vector<std::vector<eng::Vector2>> walkable;
    std::vector<eng::Vector2> markers;
    std::vector<eng::Vector2> objectives;
    std::vector<eng::Vector2> bonfires;
    eng::Rect2 full_bounds{0, 0, 1, 1};
    eng::Rect2 view_bounds{0, 0, 1, 1};
    eng::TextureRef fog_texture;
    eng::Color off_map_fog_color;
    // None: no dot.
    std::optional<eng::Vector2> player;

    // A world point on the minimap; the axes scale apart, so the view is stretched to its shape.
    eng::Vector2 to_minimap(eng::Vector2 world) const;

protected:
    void _draw_control(eng::Canvas& canvas) override;

private:
    // The map's walkable ground, walls and archways change with the map alone, yet the view follows
    // the hero every frame: they are shaped once, as seen from the map's origin, and only moved.
    struct Shape {
        std::vector<eng::Vector2> points;
        std::vector<eng::Color> colors;
        std::vector<int32_t> indices;
    };
    struct StillParts;
    const StillParts& still_parts();
    void draw_archways(eng::Canvas& canvas, eng::Vector2 scale) const;
    void draw_fog(eng::Canvas& canvas) const;
    void draw_bonfires(eng::Canvas& canvas) const;

    eng::Color background_color_, line_color_, player_dot_color_, marker_color_, nav_fill_color_;
    eng::Color archway_color_, objective_color_, bonfire_color_;
    double line_width_ = 1.0, player_dot_radius_ = 3.0, marker_radius_ = 2.5, archway_jamb_length_ = 6.0;
    double objective_radius_ = 3.0, bonfire_radius_ = 2.5, bonfire_pulse_amount_ = 2.5;
    double bonfire_pulse_speed_ = 1.2;
    std::unique_ptr<StillParts> still_;
};

}  // namespace quib
