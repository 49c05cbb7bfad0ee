#pragma once

#include <functional>
#include <string>

namespace eng {

// The clipboard text fields copy to and paste from: the platform's (the system clipboard while a
// window is open, an in-process one headless) unless a stand-in is installed.
void clipboard_set(const std::string& text);
std::string clipboard_get();
// Replaces both ends; empty functions put the platform's back.
void set_clipboard_provider(std::function<void(const std::string&)> set, std::function<std::string()> get);

}  // namespace eng
