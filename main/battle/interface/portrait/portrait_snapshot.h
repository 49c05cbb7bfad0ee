#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class Texture;
class TextureRect;
}  // namespace eng

namespace quib {

// A portrait scene's face drawn from the skeleton scene beside it: rendered once off screen, then
// shown from a picture every later portrait of the same scene and size shares (the root scene's
// portrait cache holds them; without one each snapshot draws its own).
class PortraitSnapshot : public eng::Control {
    ENG_CLASS(PortraitSnapshot)
public:
    static constexpr eng::Vector2 SizeLarge{100.0, 100.0};
    static constexpr eng::Vector2 SizeCompact{50.0, 50.0};
    static constexpr const char* SkeletonSceneName = "skeleton";

    PortraitSnapshot();
    ~PortraitSnapshot() override;
    std::string get_class_name() const override { return "PortraitSnapshot"; }

    bool compact = false;
    double skeleton_scale = 1.0;
    eng::Vector2 skeleton_offset{0.0, 140.0};
    double skeleton_scale_compact = 0.7;
    eng::Vector2 skeleton_offset_compact{0.0, 140.0};
    std::string animation_override;

    // The portrait scene's path and the size: "main/foe/beaker/portrait_large".
    std::string cache_key() const;
    // The picture shown, once there is one.
    eng::TextureRect* picture() const;
    bool is_capturing() const { return capturing_; }

protected:
    void _ready() override;

private:
    eng::Task<void> capture(std::string key, std::string skeleton_scene);
    void show_picture(std::shared_ptr<eng::Texture> texture);

    bool capturing_ = false;
};

}  // namespace quib
