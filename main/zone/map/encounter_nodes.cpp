#include "main/zone/map/encounter_nodes.h"

#include "main/zone/quib_camera_2d.h"

namespace quib {

QuibCamera2D* EncounterMapNode::get_camera() const { return camera.get(); }

}  // namespace quib
