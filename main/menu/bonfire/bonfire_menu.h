#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace quib {

// The bonfire's menu, where renown is spent on the heroes. Until its pages exist it closes on the
// frame after it opens, so a rest at a bonfire never waits on it.
class BonfireMenu : public eng::Control {
public:
    BonfireMenu() { set_name("BonfireMenu"); }
    std::string get_class_name() const override { return "BonfireMenu"; }

    eng::Signal<> closing;

protected:
    void _ready() override;

private:
    eng::Task<void> close_soon();
};

}  // namespace quib
