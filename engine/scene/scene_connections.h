#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/scene/packed_scene.h"

// The connections a scene file made, remembered by the root they were made for, so that a tool
// saving that root writes them again (typed signals cannot list their connections).

namespace eng::scene_detail {

void remember_connections(Node& root, const std::vector<PackedScene::ConnectionData>& connections);
std::vector<PackedScene::ConnectionData> remembered_connections(const Node& root);

}  // namespace eng::scene_detail
