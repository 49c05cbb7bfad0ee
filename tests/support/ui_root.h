#pragma once
// A bare root scene holding only the run's interface node (palette, cursor, popup stack), placed in a
// test's tree and set as the facades' root while it lives: what a widget test needs of a running game.

#include <memory>

#include "engine/core/node.h"
#include "main/glob.h"
#include "main/ui/ui_system.h"

namespace test_support {

class UiRoot {
public:
    explicit UiRoot(eng::Node& parent) {
        auto scene = std::make_unique<eng::Node>("Main");
        ui = scene->create_child<quib::UiSystem>();
        root = parent.add_child(std::move(scene));
        quib::Glob::get().set_root_scene(root);
    }
    ~UiRoot() {
        if (quib::Glob::get().root_scene() == root) quib::Glob::get().set_root_scene(nullptr);
    }
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    eng::Node* root = nullptr;
    quib::UiSystem* ui = nullptr;
};

}  // namespace test_support
