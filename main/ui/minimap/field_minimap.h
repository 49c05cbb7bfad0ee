#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/ui/minimap/minimap_geometry.h"

namespace quib {

class MinimapFog;
class MinimapPainter;
class MinimapResource;
class OnOffArea;

// The small map in the field view's bottom-left corner: the map's walls or walkable area, its marked
// areas, bonfires and quest goals, and the led hero, under a fog that clears where the hero walks.
// Built once from the map's nodes when the units are placed; hidden during battles.
class FieldMinimap : public eng::Control {
public:
    static constexpr const char* NodeName = "FieldMinimap";

    // The quest goals it shows and the news that they moved; the quests fill these in, since the
    // interface kit stands below them.
    struct QuestPort {
        std::function<std::vector<eng::Vector2>()> objective_positions;
        eng::Signal<> objectives_changed;
    };
    static QuestPort& quest_port();

    FieldMinimap();
    ~FieldMinimap() override;
    std::string get_class_name() const override { return "FieldMinimap"; }

    MinimapPainter* painter() const { return painter_; }
    const MinimapFog* fog() const { return fog_.get(); }
    const MinimapGeometry& geometry() const { return geometry_; }
    bool are_heroes_ready() const { return heroes_ready_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_up();
    void lay_out(const MinimapResource& settings);
    void collect_marked_areas();
    void on_area_shown(eng::WeakRef<OnOffArea> area);
    void on_area_hidden(eng::WeakRef<OnOffArea> area);
    void push_markers();
    void update_objectives();
    void refresh_fog_texture();
    void on_heroes_added();

    MinimapPainter* painter_ = nullptr;
    std::shared_ptr<MinimapResource> settings_;
    MinimapGeometry geometry_;
    std::vector<eng::WeakRef<OnOffArea>> marked_areas_;
    std::unique_ptr<MinimapFog> fog_;
    bool heroes_ready_ = false;
};

}  // namespace quib
