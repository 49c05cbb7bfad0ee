#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace quib {

class OnOffArea;
class OutpostMapNode;

// The outpost's counter on the map: using it opens the outpost's menu of services while the led
// hero waits.
class OutpostBoard : public eng::Node2D {
    ENG_CLASS_STATIC(OutpostBoard)
public:
    static constexpr const char* AreaName = "OnOffArea";

    OutpostBoard();
    std::string get_class_name() const override { return "OutpostBoard"; }

    eng::WeakRef<OutpostMapNode> outpost;

    OnOffArea* area() const;
    bool is_showing() const { return showing_; }
    eng::Task<void> show_menu();

protected:
    void _ready() override;

private:
    bool showing_ = false;
};

}  // namespace quib
