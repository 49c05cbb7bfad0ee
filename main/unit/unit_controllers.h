#pragma once

#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/controller/unit_controller.h"
