#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/node2d.h"
#include "engine/render/texture.h"

namespace eng {

// A band of even width along points: paths, wall caps, cracks. Corners are mitred, bevelled or
// rounded, the ends flat, boxed or rounded, and a texture runs along it, tiled at its own aspect or
// stretched once over the whole length. The band is one outline without overlaps, so a see-through
// colour shows evenly at its corners.
class Line2D : public Node2D {
public:
    enum class JointMode { SHARP, BEVEL, ROUND };
    friend constexpr EnumRange<JointMode> enum_range(JointMode) {
        return {JointMode::SHARP, JointMode::ROUND};
    }
    enum class CapMode { NONE, BOX, ROUND };
    friend constexpr EnumRange<CapMode> enum_range(CapMode) { return {CapMode::NONE, CapMode::ROUND}; }
    enum class TextureMode { NONE, TILE, STRETCH };
    friend constexpr EnumRange<TextureMode> enum_range(TextureMode) {
        return {TextureMode::NONE, TextureMode::STRETCH};
    }

    std::string get_class_name() const override { return "Line2D"; }
    static const ClassInfo& static_class_info();

    void set_points(std::vector<Vector2> points);
    const std::vector<Vector2>& get_points() const { return points_; }
    // A closed line runs back from its last point to its first.
    void set_closed(bool on);
    bool is_closed() const { return closed_; }
    void set_width(double width);
    double get_width() const { return width_; }
    void set_default_color(Color c);
    Color get_default_color() const { return color_; }
    void set_joint_mode(JointMode mode);
    JointMode get_joint_mode() const { return joint_; }
    void set_begin_cap_mode(CapMode mode);
    CapMode get_begin_cap_mode() const { return begin_cap_; }
    void set_end_cap_mode(CapMode mode);
    CapMode get_end_cap_mode() const { return end_cap_; }
    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_texture_mode(TextureMode mode);
    TextureMode get_texture_mode() const { return texture_mode_; }

    // The band as drawn: its points, their texture coordinates (0 to 1 across, along as the mode
    // says) and index triples.
    struct Band {
        std::vector<Vector2> points;
        std::vector<Vector2> uvs;
        std::vector<int32_t> triangles;
    };
    const Band& get_band() const;

    void _draw(Canvas& canvas) override;

private:
    void shape_changed();

    std::vector<Vector2> points_;
    bool closed_ = false;
    double width_ = 10.0;
    Color color_;
    JointMode joint_ = JointMode::SHARP;
    CapMode begin_cap_ = CapMode::NONE;
    CapMode end_cap_ = CapMode::NONE;
    TextureRef texture_;
    TextureMode texture_mode_ = TextureMode::NONE;
    mutable Band band_;
    mutable bool built_ = false;
};

}  // namespace eng
