#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Looks another way: one of the three facings the unit does not have, evenly.
class BtFaceRandomDirection : public eng::BtTask {
public:
    std::string get_label() const override { return "FaceRandomDir"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
