#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace quib {

class InputKey;

// Lets a key sit in container layouts: the slot goes as a whole when the key's outro ends.
class KeyControlNode : public eng::Control {
public:
    KeyControlNode();
    std::string get_class_name() const override { return "KeyControlNode"; }

    // The key to wrap; added under the holder when the wrapper becomes ready. Without one the wrapper
    // adopts the key under its holder, else a key placed directly under the wrapper.
    void set_key(std::unique_ptr<InputKey> key);
    InputKey* key_inst() const { return key_.get(); }
    eng::Control* holder() const { return holder_; }

    eng::Vector2 _get_minimum_size() const override { return {48, 48}; }

protected:
    void _ready() override;

private:
    eng::Control* holder_ = nullptr;
    std::unique_ptr<InputKey> pending_;
    eng::WeakRef<InputKey> key_;
};

}  // namespace quib
