#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "engine/scene/packed_scene.h"

namespace eng {

// Packaged resources by path, relative to the resource root: scenes, resource files, textures, fonts
// and sounds. Each path has at most one shared instance; it is freed when its last user lets go, and
// the next load reads the file again. Scenes are the exception: the ones read last stay held after
// their users let go, up to `KEPT_SCENE_BYTES` of their files, and are given out as they were read
// (the next battle's units, portraits and effect icons build without reading their files anew). A
// reload, a cached scene set by tool mode or another resource root lets every held scene go. A path
// may leave out the ".scene.json" or ".res.json" ending.
// Broken files give a "[Scene] <file>: <problem>" error line and a null result.
class ResourceLoader {
public:
    static std::shared_ptr<Resource> load(std::string_view path);
    // Reads the file again even while an instance is cached; the new one replaces it in the cache
    // (users of the old one keep theirs).
    static std::shared_ptr<Resource> reload(std::string_view path);
    template <class T>
    static std::shared_ptr<T> load_as(std::string_view path) {
        return std::dynamic_pointer_cast<T>(load(path));
    }
    static std::shared_ptr<PackedScene> load_scene(std::string_view path) {
        return load_as<PackedScene>(path);
    }

    // Whether a loadable file is there (no file is read).
    static bool exists(std::string_view path);
    // Names of a packaged folder's entries, sorted; nothing for a missing folder or a path outside.
    static std::vector<std::string> list_folder(std::string_view folder, ListFilter filter = ListFilter::ALL);

    // The properties a scene file sets on its root node, with those of the scenes it inherits from
    // beneath them, read without building any node or loading any instanced scene.
    static std::optional<Dictionary> read_root_properties(std::string_view path);

    // The packaged path a load of `path` reads ("maps/a" -> "maps/a.scene.json"), or nothing.
    static std::optional<std::string> resolve(std::string_view path);

    // The cache: whether the path's instance is alive, and replacing it (tool mode makes a freshly
    // saved scene the loaded one for its path).
    static bool is_cached(std::string_view path);
    static void set_cached(std::string_view path, const std::shared_ptr<Resource>& resource);
    static size_t cached_count();

    // Largest file a load reads; most nodes one scene builds, the nodes of its instances at every
    // depth included; and how many scenes deep instances may nest.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
    static constexpr size_t MAX_NODES = 200000;
    static constexpr size_t MAX_INSTANCE_DEPTH = 64;
    // Text of the scene files whose scenes stay held after their users let go.
    static constexpr size_t KEPT_SCENE_BYTES = size_t(1) << 20;
};

}  // namespace eng
