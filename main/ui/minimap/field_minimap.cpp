/*
 * Feeds a MinimapPainter child with what the current map, the fog, the quests and the led hero
 * have to show. On ready, set_up gathers the geometry, restores the stored fog, fills the painter
 * and connects the battle, quest and area signals; a map without a usable minimap leaves the node
 * hidden and unprocessed. From then on _process moves the player and the view and uncovers fog,
 * while signal handlers replace markers and objectives. The painter holds the data it draws, so
 * changes to it end in queue_redraw.
 */
#include "main/ui/minimap/field_minimap.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "main/ui/field_battle.h"
#include "main/ui/minimap/minimap_fog.h"
#include "main/ui/minimap/minimap_painter.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// The led hero, when it has a body to follow.
UnitRoot* led_hero() {
    UnitRoot* hero = ZoneGlob::get().get_led_hero();
    return hero && hero->get_unit_body() ? hero : nullptr;
}

}  // namespace

FieldMinimap::FieldMinimap() {
    set_name(NodeName);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_clip_contents(true);
    auto painter = std::make_unique<MinimapPainter>();
    painter->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    painter_ = painter.get();
    add_child(std::move(painter));
    hide();
}

// Defined here, where MinimapFog is a complete type, which a unique_ptr needs to delete it.
FieldMinimap::~FieldMinimap() = default;

void FieldMinimap::_ready() { set_up(); }

void FieldMinimap::set_up() {
    Map* map = ZoneGlob::get().get_map();
    // The constructor already hid the node, so returning here leaves it hidden, and fog_ stays
    // null.
    if (!map || !map->minimap || map->minimap->source == 0) {
        set_process(false);
        return;
    }
    settings_ = map->minimap;
    lay_out(*settings_);
    painter_->set_settings(*settings_);
    painter_->off_map_fog_color = eng::Color(0, 0, 0, settings_->fog_max_alpha);
    geometry_ = collect_minimap_geometry(*map, *settings_);
    collect_marked_areas();
    // The bounds, and with them the fog grid, are computed from the lines, so without lines there
    // is nothing to size them by.
    if (geometry_.lines.empty()) {
        set_process(false);
        return;
    }

    const eng::Rect2 bounds = minimap_full_bounds(geometry_.lines, settings_->bounds_padding);
    fog_ = std::make_unique<MinimapFog>(bounds, settings_->fog_cell_size, settings_->reveal_radius);
    ZoneSystem* zone = ZoneGlob::get().system();
    // Earlier exploration has to be loaded before the first fog picture is made below, or the map
    // would open covered again.
    if (ZoneData* data = zone ? zone->get_zone_data(zone->current_zone) : nullptr)
        fog_->load(*data, zone->current_map);

    painter_->lines = geometry_.lines;
    painter_->archways = geometry_.archways;
    painter_->walkable = geometry_.walkable;
    push_markers();
    painter_->bonfires.clear();
    for (const auto& ref : map->bonfires)
        if (BonfireMapNode* bonfire = ref.get()) painter_->bonfires.push_back(bonfire->get_global_position());
    update_objectives();

    painter_->full_bounds = bounds;
    painter_->view_bounds = bounds;
    painter_->fog_texture = eng::Texture::from_image(fog_->picture(settings_->fog_max_alpha));
    painter_->fog_texture->set_filter_nearest(true);
    show();

    // Hiding also stops the work in _process, so no fog is uncovered during a battle.
    field_battle::started().connect(this, [this] { hide(); });
    field_battle::ended().connect(this, [this] { show(); });
    quest_port().objectives_changed.connect(this, [this] { update_objectives(); });

    // The map can be ready before its heroes are, in which case the signal or a later frame sets
    // the flag.
    heroes_ready_ = led_hero() && !map->map_units.empty();
    if (!heroes_ready_)
        ZoneGlob::get().heroes_added_to_map().connect(this, &FieldMinimap::on_heroes_added,
                                                      eng::ConnectFlags::ONE_SHOT);
    set_process(true);
}

// Pins the map to the bottom left corner. A 200 by 150 map with a margin of 16 on both axes gets
// the offsets left 16, right 216, top -166 and bottom -16.
void FieldMinimap::lay_out(const MinimapResource& s) {
    set_custom_minimum_size(s.draw_size);
    set_anchor(eng::Side::LEFT, 0.0);
    set_anchor(eng::Side::RIGHT, 0.0);
    set_anchor(eng::Side::TOP, 1.0);
    set_anchor(eng::Side::BOTTOM, 1.0);
    set_offset(eng::Side::LEFT, s.screen_margin.x);
    set_offset(eng::Side::RIGHT, s.screen_margin.x + s.draw_size.x);
    set_offset(eng::Side::TOP, -(s.draw_size.y + s.screen_margin.y));
    set_offset(eng::Side::BOTTOM, -s.screen_margin.y);
}

void FieldMinimap::collect_marked_areas() {
    Map* map = ZoneGlob::get().get_map();
    marked_areas_.clear();
    for (const auto& ref : map->on_off_areas) {
        OnOffArea* area = ref.get();
        if (!area) continue;
        // The handlers keep a weak reference, so a connection does not keep the area alive.
        area->shown_on_minimap.connect(this, [this, ref] { on_area_shown(ref); });
        area->hidden_from_minimap.connect(this, [this, ref] { on_area_hidden(ref); });
        if (area->show_on_minimap()) marked_areas_.push_back(ref);
    }
}

void FieldMinimap::on_area_shown(eng::WeakRef<OnOffArea> area) {
    auto same = [&](const eng::WeakRef<OnOffArea>& a) { return a.get() == area.get(); };
    // An area may report itself shown when it is already listed, and it must not get two markers.
    if (std::none_of(marked_areas_.begin(), marked_areas_.end(), same)) marked_areas_.push_back(area);
    push_markers();
}

void FieldMinimap::on_area_hidden(eng::WeakRef<OnOffArea> area) {
    std::erase_if(marked_areas_, [&](const eng::WeakRef<OnOffArea>& a) { return a.get() == area.get(); });
    push_markers();
}

void FieldMinimap::push_markers() {
    painter_->markers.clear();
    // Positions are copied, so an area that moves keeps its old marker until the next push. Areas
    // that are gone are skipped.
    for (const auto& ref : marked_areas_)
        if (OnOffArea* area = ref.get()) painter_->markers.push_back(area->get_global_position());
    painter_->queue_redraw();
}

// One port is shared by all minimaps and lives until the program ends. While objective_positions
// is unset, the objective list is simply empty.
FieldMinimap::QuestPort& FieldMinimap::quest_port() {
    static QuestPort port;
    return port;
}

void FieldMinimap::update_objectives() {
    const QuestPort& quests = quest_port();
    painter_->objectives =
        quests.objective_positions ? quests.objective_positions() : std::vector<eng::Vector2>();
    painter_->queue_redraw();
}

void FieldMinimap::on_heroes_added() { heroes_ready_ = true; }

void FieldMinimap::_process(double) {
    if (!is_visible() || !fog_) return;
    // The party may name its led hero after the heroes joined the map, so readiness is looked at again.
    if (!heroes_ready_) {
        Map* map = ZoneGlob::get().get_map();
        heroes_ready_ = led_hero() && map && !map->map_units.empty();
    }
    UnitRoot* hero = heroes_ready_ ? led_hero() : nullptr;
    // Without a hero the player mark is cleared, but the view stays where it last was.
    if (!hero) {
        painter_->player.reset();
        painter_->queue_redraw();
        return;
    }
    const eng::Vector2 at = hero->get_global_position();
    painter_->player = at;
    const eng::Vector2 view = settings_->follow_player_view_size;
    // A zero view size shows the whole map. Otherwise the view is centred on the hero: at (100,
    // 50) with a view of (40, 20) it starts at (80, 40).
    painter_->view_bounds =
        (view.x == 0.0 && view.y == 0.0) ? painter_->full_bounds : eng::Rect2{at - view * 0.5, view};
    // Redrawing the fog picture and storing it in the zone data happen only when reveal returns
    // true, not on each frame.
    if (fog_->reveal(at)) {
        refresh_fog_texture();
        ZoneSystem* zone = ZoneGlob::get().system();
        if (ZoneData* data = zone ? zone->get_zone_data(zone->current_zone) : nullptr)
            fog_->store(*data, zone->current_map);
    }
    painter_->queue_redraw();
}

void FieldMinimap::refresh_fog_texture() {
    // Updates the texture the painter already holds, so the painter's reference stays valid.
    painter_->fog_texture->update(fog_->picture(settings_->fog_max_alpha));
}

}  // namespace quib
