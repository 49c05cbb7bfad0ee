/*
 * Defines the class entry of Resource, with no fields listed.
 */
#include "engine/core/resource.h"

namespace eng {

ENG_DEFINE_CLASS(Resource, "Resource") { (void)c; }

}  // namespace eng
