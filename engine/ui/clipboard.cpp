/*
 * Routes clipboard reads and writes to installed functions, or to the platform's display where the
 * matching function is empty; each direction is chosen separately, at every call.
 */
#include "engine/ui/clipboard.h"

#include "engine/platform/display.h"

namespace eng {

namespace {
struct Provider {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
};
Provider& provider() {
    // Built on first use, so static initialisation order does not matter.
    static Provider p;
    return p;
}
}  // namespace

void clipboard_set(const std::string& text) {
    if (provider().set)
        provider().set(text);
    else
        Display::get().set_clipboard(text);
}

std::string clipboard_get() { return provider().get ? provider().get() : Display::get().get_clipboard(); }

void set_clipboard_provider(std::function<void(const std::string&)> set, std::function<std::string()> get) {
    provider() = {std::move(set), std::move(get)};
}

}  // namespace eng
