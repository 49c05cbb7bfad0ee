#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/node2d.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"

namespace quib {

// A drawn stroke made for one design width and length, kept as a resource file beside its texture
// (assets/ui/line/) and shared by every line that lists it.
class QuibLineVariant : public eng::Resource {
    ENG_CLASS(QuibLineVariant)
public:
    QuibLineVariant() = default;
    QuibLineVariant(double width, double length, eng::TextureRef stroke)
        : design_width(width), design_length(length), texture(std::move(stroke)) {}

    double design_width = 3.0;
    double design_length = 30.0;
    eng::TextureRef texture;
};

using QuibLineVariantRef = std::shared_ptr<QuibLineVariant>;

// A hand-drawn textured polyline that keeps the variant distorting least for its current width and
// length: the closest design width first, then among those the closest design length. It stretches
// the texture once up to the longest variant of that width and tiles it beyond.
class QuibLine2D : public eng::Node2D, public eng::Reflected {
    ENG_CLASS(QuibLine2D)
public:
    enum class TextureMode { STRETCH, TILE };
    friend constexpr eng::EnumRange<TextureMode> enum_range(TextureMode) {
        return {TextureMode::STRETCH, TextureMode::TILE};
    }
    static constexpr double Tolerance = 1e-4;

    std::string get_class_name() const override { return "QuibLine2D"; }

    void set_points(std::vector<eng::Vector2> points);
    const std::vector<eng::Vector2>& get_points() const { return points_; }
    void set_point_position(size_t index, eng::Vector2 p);
    void set_width(double width);
    double get_width() const { return width_; }
    void set_texture(eng::TextureRef texture);
    const eng::TextureRef& get_texture() const { return texture_; }
    TextureMode texture_mode = TextureMode::STRETCH;
    bool texture_repeat = false;
    eng::Color default_color{1, 1, 1, 1};

    // Re-picks at once.
    void set_variants(std::vector<QuibLineVariantRef> variants);
    const std::vector<QuibLineVariantRef>& get_variants() const { return variants_; }

    double line_length() const;
    // The variant for a width and a length, or none (empty entries take no part).
    static const QuibLineVariant* choose_variant(const std::vector<QuibLineVariantRef>& variants,
                                                 double width, double length);
    // How many picks ran (a still line adds none).
    int pick_count() const { return picks_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void _draw(eng::Canvas& canvas) override;

private:
    void pick_texture();

    std::vector<eng::Vector2> points_;
    double width_ = 10.0;
    eng::TextureRef texture_;
    std::vector<QuibLineVariantRef> variants_;
    double last_length_ = -1.0;
    double last_width_ = -1.0;
    int picks_ = 0;
};

}  // namespace quib
