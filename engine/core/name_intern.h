#pragma once

#include <string_view>

namespace eng::detail {

// Whether `text` is already an interned name; interns nothing. Readers of outside bytes use it to
// bound how many new names a peer can make the process keep for ever.
bool is_interned(std::string_view text);

}  // namespace eng::detail
