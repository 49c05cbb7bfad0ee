/*
 * Answers action queries on an event through one matcher shared by the whole process, which
 * set_action_matcher installs; until then is_action here returns false.
 */
#include "engine/core/input_event.h"

namespace eng {

namespace {
// The matcher is built on first use, so installing one from another file's static initialiser
// still works.
ActionMatcher& matcher() {
    static ActionMatcher m;
    return m;
}
}  // namespace

void set_action_matcher(ActionMatcher m) { matcher() = std::move(m); }

bool InputEvent::is_action(std::string_view action, bool exact) const {
    return matcher() && matcher()(*this, action, exact);
}

bool InputEvent::is_action_pressed(std::string_view action, bool allow_echo, bool exact) const {
    return is_pressed() && (allow_echo || !is_echo()) && is_action(action, exact);
}

bool InputEvent::is_action_released(std::string_view action, bool exact) const {
    return !is_pressed() && is_action(action, exact);
}

double InputEvent::get_action_strength(std::string_view action, bool exact) const {
    return is_pressed() && is_action(action, exact) ? 1.0 : 0.0;
}

}  // namespace eng
