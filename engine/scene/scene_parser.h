#pragma once

#include <memory>
#include <string>

#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "engine/scene/packed_scene.h"

// Reading checked scene and resource files from their parsed JSON (the loader's inner half).

namespace eng::scene_detail {

std::shared_ptr<PackedScene> parse_scene(const Dictionary& file, const std::string& path, std::string& error);
std::shared_ptr<Resource> parse_resource_file(const Dictionary& file, const std::string& path,
                                              std::string& error);
// Where the root comes from: `base` names the scene it inherits from, else `type` is its own type.
bool root_origin(const Dictionary& file, std::string& base, const NodeTypeInfo*& type, std::string& error);
// The root's own properties, read as fields of `type`, added over those already in `out`.
bool parse_root_properties(const Dictionary& file, const std::string& path, const NodeTypeInfo& type,
                           Dictionary& out, std::string& error);

}  // namespace eng::scene_detail
