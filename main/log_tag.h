#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace quib {

// A subsystem's bracketed log tag, declared once beside its facade: every line logged through it
// starts with the tag and a space, "[Battle] encounter_request(3): …".
class LogTag {
public:
    explicit constexpr LogTag(std::string_view tag) : tag_(tag) {}

    constexpr std::string_view tag() const { return tag_; }
    void debug(std::string_view text) const { eng::log_debug(line(text)); }
    void info(std::string_view text) const { eng::log_info(line(text)); }
    void warning(std::string_view text) const { eng::log_warning(line(text)); }
    void error(std::string_view text) const { eng::log_error(line(text)); }

private:
    std::string line(std::string_view text) const {
        std::string out;
        out.reserve(tag_.size() + 1 + text.size());
        out.append(tag_).append(" ").append(text);
        return out;
    }
    std::string_view tag_;
};

}  // namespace quib
