#include "main/save/serializers/system_serializers.h"

#include "main/rng/rng_system.h"

namespace quib {

// The file's fields are the streams' field table, declared beside their system.
ENG_DEFINE_CLASS(RNGSerializer, "RNGSerializer") {
    declare_saved_fields(c, RNGSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
