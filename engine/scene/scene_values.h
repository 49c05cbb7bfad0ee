#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

// Property values as scene and resource files write them (scene_format.md): plain JSON where the
// field's kind is known, tagged objects ({"Vector2": [1, 2]}) where it is not.

namespace eng {

struct SceneValueReader {
    // Turns a resource id of the file into the resource; false with `error` set when it cannot.
    std::function<bool(const std::string& id, std::shared_ptr<Resource>& out, std::string& error)> resource;
};

// What a read value turned out to be: a node path is resolved once the whole scene is built.
struct SceneValue {
    Variant value;
    bool node_path = false;
};

// Reads `json` (as parsed) for a field of this kind. `element` narrows arrays' elements and
// dictionaries' values (from the field's default). False with `error` set on a value that does not fit.
bool read_scene_value(const Variant& json, const ContainerType& type, const ContainerType& element,
                      const SceneValueReader& reader, SceneValue& out, std::string& error);
// The element type a field's default value gives its container, or untyped.
ContainerType field_element_type(const FieldInfo& field);

struct SceneValueWriter {
    // The file's reference to a resource ({"res": id}), or nil when it cannot be written.
    std::function<Variant(const std::shared_ptr<Resource>&)> resource;
    // The file's reference to an object ({"node": path}), or nil.
    std::function<Variant(uint64_t object_id)> node;
};

Variant write_scene_value(const Variant& value, const ContainerType& type, const SceneValueWriter& writer);

}  // namespace eng
