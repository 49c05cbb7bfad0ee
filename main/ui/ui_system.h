#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/ui/cursor/cursor_state.h"
#include "main/ui/palette.h"

namespace quib {

class ModalPopup;
class SaveIndicator;

// How conversations move on: lines that go on by themselves after a pause, and the action that,
// held, types and waits faster.
struct DialoguePace {
    bool auto_advance = false;
    double auto_advance_delay = 0.6;
    std::string skip_hold_action = "ui_cancel";
    double skip_hold_speed_mult = 5.0;
};

// The interface state that lives for the whole run: the palette and main theme, the cursor's
// context stack and hover handles, the open modal popups, the newest save indicator and the
// conversations' pace. A node of
// the root scene that no session order resets; a new root scene starts it afresh.
class UiSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "UiSystem";

    UiSystem();
    ~UiSystem() override;

    Palette palette;
    CursorState cursor;
    DialoguePace dialogue_pace;

    // The open modal popups in the order they opened, the top last; freed ones drop out on reading.
    std::vector<eng::WeakRef<ModalPopup>>& open_popups();
    // The tree and frame in which a popup last closed on "ui_cancel".
    struct CancelFrame {
        eng::ObjectId tree = 0;
        int64_t frame = -1;
    };
    CancelFrame cancel_frame;

    eng::WeakRef<SaveIndicator> last_save_indicator;

private:
    std::vector<eng::WeakRef<ModalPopup>> open_popups_;
};

}  // namespace quib
