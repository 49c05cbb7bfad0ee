/*
 * Registers the mount's fields, loads the skateboard's stored configuration and builds a sprite
 * from a configuration's scene. Both the loader and the sprite builder can return null, so callers
 * must check the result before using it.
 */
#include "main/unit/mount/mount_config.h"

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/log.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/unit/unit_glob.h"

namespace quib {

ENG_DEFINE_CLASS(MountConfig, "MountConfig") {
    // The defaults given here repeat the member initialisers in the header; change both together.
    c.field("mount_scene", &MountConfig::mount_scene)
        .field("speed_multiplier", &MountConfig::speed_multiplier, 1.5)
        .field("mount_id", &MountConfig::mount_id, std::string("skateboard"))
        .field("y_position_offset", &MountConfig::y_position_offset, 0.0);
}

std::unique_ptr<eng::SkeletalSprite> MountConfig::instantiate_sprite() const {
    // Used in log messages only: a configuration without a path is named by its mount_id.
    const std::string name = get_path().empty() ? mount_id : get_path();
    if (!mount_scene) {
        UnitGlob::Log.error(eng::strf("the mount config %s has no mount scene", name.c_str()));
        return nullptr;
    }
    std::unique_ptr<eng::Node> node = mount_scene->instantiate();
    if (!node) return nullptr;  // the scene logged why
    // The node still owns the instance during this check, so a root of the wrong type is destroyed
    // on return.
    auto* sprite = dynamic_cast<eng::SkeletalSprite*>(node.get());
    if (!sprite) {
        UnitGlob::Log.error(eng::strf("the mount scene %s of %s is not rooted in a skeletal sprite",
                                      mount_scene->get_path().c_str(), name.c_str()));
        return nullptr;
    }
    // Ownership passes to the returned pointer; without the release two owners would delete the
    // same sprite.
    node.release();
    return std::unique_ptr<eng::SkeletalSprite>(sprite);
}

std::shared_ptr<MountConfig> MountConfig::skateboard() {
    // The stored file names the mount config type and its sprite's scene names the game's types.
    register_game_types();
    std::shared_ptr<eng::Resource> loaded = eng::ResourceLoader::load(SkateboardPath);
    // Casting a null pointer gives null, so one check covers both failures and `loaded` picks the
    // message.
    auto config = std::dynamic_pointer_cast<MountConfig>(loaded);
    if (!config)
        UnitGlob::Log.error(eng::strf(
            loaded ? "%s is not a mount config" : "the mount config %s could not be loaded", SkateboardPath));
    return config;
}

}  // namespace quib
