#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace eng {
class Control;
}  // namespace eng

namespace quib {

class NinePatchPanel;
enum class UiColor;

// Adds a child to `parent` as a uniquely named node of `owner`'s scene, so "%Name" finds it the way
// it finds the names of a loaded scene.
template <class T, class... A>
T* add_unique(eng::Node& owner, eng::Node& parent, std::string_view name, A&&... args) {
    auto node = std::make_unique<T>(std::forward<A>(args)...);
    node->set_name(std::string(name));
    node->set_owner(&owner);
    node->set_unique_name_in_owner(true);
    return static_cast<T*>(parent.add_child(std::move(node)));
}

// A full-screen menu's backdrop: a "Dim" that dims and stops the pointer over the whole of `screen`, and
// a "Panel" of `panel_size` centred on it, both uniquely named in `screen`. Returns the panel.
NinePatchPanel* add_dimmed_panel(eng::Control& screen, double dim_alpha, UiColor colour, eng::Vector2 panel_size);

}  // namespace quib
