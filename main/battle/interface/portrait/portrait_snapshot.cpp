/*
 * Turns a skeleton scene into a still picture and shows that in a control of fixed size. On ready
 * the cache is asked first: a hit is shown at once, a miss starts a coroutine that poses the
 * skeleton in an off-screen render target, waits for it to be drawn, stores the texture and shows
 * it. `compact` decides the size, the pose and the cache key, so it must be set before the node
 * enters the tree and left alone until the capture ends.
 */
#include "main/battle/interface/portrait/portrait_snapshot.h"

#include "engine/anim/animation_state.h"
#include "engine/core/node2d.h"
#include "engine/render/backend.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/color_rect.h"
#include "main/battle/interface/portrait/portrait_cache.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

// The defaults here repeat the header's member initialisers, so a change to one needs the same
// change to the other.
ENG_DEFINE_CLASS(PortraitSnapshot, "PortraitSnapshot") {
    c.field("compact", &PortraitSnapshot::compact, false)
        .field("skeleton_scale", &PortraitSnapshot::skeleton_scale, 1.0)
        .field("skeleton_offset", &PortraitSnapshot::skeleton_offset, eng::Vector2(0.0, 140.0))
        .field("skeleton_scale_compact", &PortraitSnapshot::skeleton_scale_compact, 0.7)
        .field("skeleton_offset_compact", &PortraitSnapshot::skeleton_offset_compact,
               eng::Vector2(0.0, 140.0))
        .field("animation_override", &PortraitSnapshot::animation_override, std::string())
        .base<eng::Control>();
}

namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path without the scene file's ending, as scenes are named elsewhere.
std::string scene_name(std::string path) {
    constexpr std::string_view Ending = ".scene.json";
    // "main/foe/beaker/portrait.scene.json" becomes "main/foe/beaker/portrait"; a path without the
    // ending comes back unchanged.
    if (path.size() > Ending.size() && path.ends_with(Ending)) path.resize(path.size() - Ending.size());
    return path;
}

}  // namespace

PortraitSnapshot::PortraitSnapshot() {
    set_name("PortraitSnapshot");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_clip_contents(true);
}

PortraitSnapshot::~PortraitSnapshot() = default;

std::string PortraitSnapshot::cache_key() const {
    // The pose fields are not in the key: snapshots of one scene and size share a picture whatever
    // scale, offset or animation they carry.
    return scene_name(get_scene_file_path()) + (compact ? "_compact" : "_large");
}

eng::TextureRect* PortraitSnapshot::picture() const { return get_node_as<eng::TextureRect>("Picture"); }

void PortraitSnapshot::_ready() {
    const eng::Vector2 size = compact ? SizeCompact : SizeLarge;
    set_custom_minimum_size(size);
    set_size(size);
    const std::string key = cache_key();
    if (const PortraitCache* cache = Glob::get().system<PortraitCache>()) {
        if (std::shared_ptr<eng::Texture> picture = cache->find(key)) {
            show_picture(std::move(picture));
            return;
        }
    }
    const std::string skeleton_scene = folder_of(get_scene_file_path()) + SkeletonSceneName;
    // A node built without a scene file has no folder, and the bare name "skeleton" would then be
    // looked up at the resource root.
    if (get_scene_file_path().empty() || !eng::ResourceLoader::exists(skeleton_scene)) return;
    capture(key, skeleton_scene);
}

// Both strings are taken by value because the coroutine runs on after _ready's locals are gone.
eng::Task<void> PortraitSnapshot::capture(std::string key, std::string skeleton_scene) {
    capturing_ = true;
    // The capture starts once this frame's other work is done.
    co_await eng::next_frame();
    const eng::Vector2 size = compact ? SizeCompact : SizeLarge;
    auto* view = create_child<eng::RenderTarget>(
        eng::Vector2i(static_cast<int64_t>(size.x), static_cast<int64_t>(size.y)));
    view->set_name("SnapshotView");
    // Zero alpha lets whatever lies behind the face show through the picture.
    view->set_clear_color({0, 0, 0, 0});
    view->set_update_mode(eng::RenderTarget::UpdateMode::ALWAYS);
    register_game_types();
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(skeleton_scene);
    std::unique_ptr<eng::Node> instance = scene ? scene->instantiate() : nullptr;
    if (dynamic_cast<eng::Node2D*>(instance.get())) {
        // A skeleton sets its own scale when ready, so the pose is held by a node above it.
        auto* pose = view->create_child<eng::Node2D>();
        pose->set_name("Pose");
        const double scale = compact ? skeleton_scale_compact : skeleton_scale;
        pose->set_scale({scale, scale});
        // With the defaults a large pose sits at (50, 50) + (0, 140) = (50, 190), 90 below the
        // view's bottom edge, so the picture holds only what the skeleton draws well above its
        // origin.
        pose->set_position(size * 0.5 + (compact ? skeleton_offset_compact : skeleton_offset));
        auto* added = pose->add_child(std::move(instance));
        if (auto* skeleton = dynamic_cast<UnitSkeleton*>(added); skeleton && !animation_override.empty()) {
            if (eng::AnimationState* state = skeleton->get_animation_state())
                state->set_animation(UnitSkeleton::MOVEMENT, animation_override, true);
            else
                UnitGlob::Log.warning(
                    eng::strf("portrait %s cannot pose \"%s\": its skeleton's figure did not load",
                              get_scene_file_path().c_str(), animation_override.c_str()));
        }
    }
    while (view->get_frames_drawn() < 2) {
        // Headless nothing draws the view, so no face could ever be read from it.
        if (!eng::get_active_backend()) {
            view->queue_free();
            capturing_ = false;
            co_return;
        }
        co_await eng::next_frame();
    }
    std::shared_ptr<eng::Texture> texture = eng::Texture::from_image(view->get_image());
    // Stored before show_picture, which is handed the texture by move and leaves this pointer
    // empty.
    if (PortraitCache* cache = Glob::get().system<PortraitCache>()) cache->store(key, texture);
    view->queue_free();
    capturing_ = false;
    show_picture(std::move(texture));
}

void PortraitSnapshot::show_picture(std::shared_ptr<eng::Texture> texture) {
    auto rect = std::make_unique<eng::TextureRect>();
    // picture() finds the rect by this name.
    rect->set_name("Picture");
    rect->set_ignore_texture_size(true);
    rect->set_stretch_mode(eng::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    rect->set_texture(std::move(texture));
    auto* shown = static_cast<eng::TextureRect*>(add_child(std::move(rect)));
    shown->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
}

}  // namespace quib
