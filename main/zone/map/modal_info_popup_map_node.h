#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/task.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

class OnOffArea;

// A sign on the map: using it opens a modal popup with its title and description, while the hero
// waits and the sign glows.
class ModalInfoPopupMapNode : public eng::Node2D {
    ENG_CLASS_STATIC(ModalInfoPopupMapNode)
public:
    static constexpr const char* AreaName = "OnOffArea";
    static constexpr const char* SpriteName = "Skeleton";
    static constexpr double FadeTime = 0.3;
    // The scene a title's popup shows inside it, below the text.
    static const std::map<std::string, std::string>& DisplayScenes();

    ModalInfoPopupMapNode();
    std::string get_class_name() const override { return "ModalInfoPopupMapNode"; }

    std::string title;
    std::string description;

    OnOffArea* area() const;
    eng::SkeletalSprite* sprite() const;
    bool is_showing() const { return showing_; }
    // What the scene editor warns about.
    std::vector<std::string> get_configuration_warnings() const;

    eng::Task<void> show_popup();

protected:
    void _ready() override;

private:
    bool showing_ = false;
};

}  // namespace quib
