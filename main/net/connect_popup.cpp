#include "main/net/connect_popup.h"

#include <cctype>

namespace quib {

std::string ConnectPopup::trimmed() const {
    size_t start = 0;
    size_t end = code_text_.size();
    while (start < end && std::isspace(static_cast<unsigned char>(code_text_[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(code_text_[end - 1]))) --end;
    return code_text_.substr(start, end - start);
}

void ConnectPopup::set_code_text(const std::string& text) {
    code_text_ = text;
    clear_error();
}

void ConnectPopup::submit() {
    const std::string address = trimmed();
    if (address.empty()) return;
    address_submitted.emit(address);
}

void ConnectPopup::set_error(const std::string& message) {
    error_text_ = message;
    error_visible_ = true;
}

void ConnectPopup::clear_error() { error_visible_ = false; }

}  // namespace quib
