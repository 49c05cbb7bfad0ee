/*
 * Tells the node registry which map classes exist, pairing each with the name it is registered
 * under. One function makes all the entries, in a single pass over the registry it is handed:
 * nodes through add, data such as skins through add_resource, and signals chained onto the entry
 * just made. A small helper gives the area kinds their common set of signals, and the camera's
 * types are added by a call to their own registration.
 */
#include "engine/scene/node_registry.h"
#include "main/npc/ghostly_gambler/ghostly_gambler.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/act_map_loader.h"
#include "main/zone/map/area_gate_map_node.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/map_script.h"
#include "main/zone/map/minimap_resource.h"
#include "main/zone/map/modal_info_popup_map_node.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map/outpost_board.h"
#include "main/zone/map/outpost_map_node.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/map/zone_lighting.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "main/zone/map_nodes/map_wall/archway.h"
#include "main/zone/map_nodes/map_wall/vertical_wall.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"
#include "main/zone/map_nodes/props/prop.h"
#include "main/zone/map_nodes/props/prop_sort_body.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zones/debug_zone/quibrebro_script.h"
#include "main/zone/zones/debug_zone/tutorial/tutorial_director.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"

namespace quib {

namespace {

// The area signals a map scene may connect, on every area kind.
eng::NodeTypeInfo& area_signals(eng::NodeTypeInfo& type) {
    // Each signal call returns the type entry, so the chain ends by handing back the entry that
    // came in. The members belong to OnOffArea and its engine base, which is why one set serves
    // the derived areas too.
    return type.signal("hero_entered", &OnOffArea::hero_entered)
        .signal("hero_exited", &OnOffArea::hero_exited)
        .signal("interact_triggered", &OnOffArea::interact_triggered)
        .signal("presence_entered", &OnOffArea::presence_entered)
        .signal("presence_exited", &OnOffArea::presence_exited)
        .signal("body_entered", &eng::Area2D::body_entered)
        .signal("body_exited", &eng::Area2D::body_exited);
}

}  // namespace

// To add a map class, include its header and give it a line here. The compiler checks the class
// but not the string beside it, so a misspelt name still builds.
void ZoneGlob::register_map_node_types(eng::NodeRegistry& r) {
    r.add<Map>("Map");
    r.add<SpawnPoint>("SpawnPoint");
    r.add<BonfireMapNode>("BonfireMapNode");
    // The signal's name is tied to a member of the class: renaming the member breaks the build,
    // while changing the string changes the name under which the signal is registered.
    r.add<FoeSpawner>("FoeSpawner").signal("foe_added_to_map", &FoeSpawner::foe_added_to_map);
    r.add<NpcSpawner>("NpcSpawner").signal("npc_added_to_map", &NpcSpawner::npc_added_to_map);
    // The second type argument gives the base to register with the class, here a plain 2D node.
    // MapSpace is no OnOffArea and so lists its own two signals instead of using the helper.
    r.add<MapSpace, eng::Node2D>("MapSpace")
        .signal("became_active_hero_space", &MapSpace::became_active_hero_space)
        .signal("lost_active_hero_space", &MapSpace::lost_active_hero_space);
    // The area base is added ahead of the kinds that name it as their base. Each kind goes through
    // the helper itself, so a new kind needs the same wrapping to have these signals listed on its
    // own entry.
    area_signals(r.add<OnOffArea, eng::Area2D>("OnOffArea"));
    area_signals(r.add<MapExitOnOffArea, OnOffArea>("MapExitOnOffArea"));
    area_signals(r.add<MenuMapExitOnOffArea, OnOffArea>("MenuMapExitOnOffArea"));
    area_signals(r.add<SplitPartyMapExit, OnOffArea>("SplitPartyMapExit"));
    r.add<UnlockHeroMapNode, eng::Node2D>("UnlockHeroMapNode");
    // The encounter's area takes the shared signals like the exits above; the encounter node on
    // the next line is a plain 2D node and lists none.
    area_signals(r.add<EncounterOnOffArea, OnOffArea>("EncounterOnOffArea"));
    r.add<EncounterMapNode, eng::Node2D>("EncounterMapNode");
    r.add<BattlePosition, eng::Node2D>("BattlePosition");
    r.add<UnitMapHSM, eng::StateMachine>("UnitMapHSM");
    r.add<MapNavigation, eng::NavigationRegion2D>("MapNavigation");
    r.add<MapNavigationLink, eng::NavigationLink2D>("MapNavigationLink");
    r.add<MapScript, eng::Node>("MapScript");
    r.add<ActFork>("ActFork");
    r.add<StepFork>("StepFork");
    r.add<MapSection, eng::Node>("MapSection");
    r.add<ImperiumCellScript, eng::Node>("ImperiumCellScript");
    r.add<MessHallBruiser, eng::SkeletalSprite>("MessHallBruiser");
    r.add<GhostlyGambler, eng::Node2D>("GhostlyGambler");
    r.add<GamblerCloud, eng::SkeletalSprite>("GamblerCloud");
    r.add<OutpostMapNode, eng::Node>("OutpostMapNode");
    r.add<OutpostBoard, eng::Node2D>("OutpostBoard");
    r.add<AreaGateMapNode, eng::Node>("AreaGateMapNode");
    r.add<TutorialDirector, eng::Node>("TutorialDirector");
    r.add<TutorialScript, eng::Node>("TutorialScript");
    r.add<ModalInfoPopupMapNode, eng::Node2D>("ModalInfoPopupMapNode");
    r.add<QuibrebroScript, eng::Node>("QuibrebroScript");
    r.add<DistPolygon>("DistPolygon");
    r.add<PropModulateArea>("PropModulateArea");
    // The base of the four factories that follow, which name it as their parent and not eng::Node.
    r.add<PropFactory, eng::Node>("PropFactory");
    r.add<GroveTreeFactory, PropFactory>("GroveTreeFactory");
    r.add<TutorialGrassFactory, PropFactory>("TutorialGrassFactory");
    r.add<MultiMeshGrassFactory, PropFactory>("MultiMeshGrassFactory");
    r.add<FloorDecalFactory, PropFactory>("FloorDecalFactory");
    r.add<Prop>("Prop");
    r.add<GroveTree>("GroveTree");
    r.add<PropHolder, eng::Node2D>("PropHolder");
    r.add<PropSortBody>("PropSortBody");
    r.add<ZoneLighting>("ZoneLighting");
    // Resources are data that nodes refer to and not nodes in the tree, hence the separate call.
    // The skins and their decals further down are entered the same way.
    r.add_resource<MinimapResource>("MinimapResource");
    r.add<WallSegment>("WallSegment");
    r.add<VerticalWall>("VerticalWall");
    r.add<Archway>("Archway");
    r.add<CliffSegment>("CliffSegment");
    // The one path or wall piece here with a signal; the segments around it are registered by name
    // alone.
    r.add<PathJunction>("PathJunction").signal("moved", &PathJunction::moved);
    r.add<PathSegment>("PathSegment");
    r.add_resource<WallSkin>("WallSkin");
    r.add_resource<WallSkinDecal>("WallSkinDecal");
    r.add_resource<CliffSkin>("CliffSkin");
    r.add_resource<CliffSkinDecal>("CliffSkinDecal");
    r.add_resource<PathSkin>("PathSkin");
    r.add_resource<PathSkinDecal>("PathSkinDecal");
    r.add_resource<FloorDecalSkin>("FloorDecalSkin");
    // Camera node types go into the same registry, so whoever fills it through this function gets
    // them without a second call.
    CameraGlob::register_camera_node_types(r);
    // The act's encounter loaders, placed in the map scenes.
    r.add<ActMapLoader, eng::Node>("ActMapLoader");
    // Names ActMapLoader as its base, which the line above has just registered. A loader for
    // another act would follow the same pattern.
    r.add<ImperiumPrisonLoader, ActMapLoader>("ImperiumPrisonLoader");
}

}  // namespace quib
