/*
 * Sends each line that passes the level threshold to the live captures and, unless switched off,
 * to standard error. The level, the switch, the capture chain and the check handler are state
 * shared by all callers. The chain starts at the newest capture and runs outwards. A failed
 * developer check takes the same route unless a handler is installed.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace {
LogLevel g_level = LogLevel::DEBUG;
bool g_to_stderr = true;
LogCapture* g_capture = nullptr;
DevCheckHandler g_dev_check_handler;
}  // namespace

const char* log_level_name(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG: return "DEBUG";
        case LogLevel::INFO: return "INFO";
        case LogLevel::WARNING: return "WARNING";
        case LogLevel::ERROR: return "ERROR";
    }
    return "?";
}

void set_log_level(LogLevel level) { g_level = level; }
LogLevel log_level() { return g_level; }
void set_log_to_stderr(bool on) { g_to_stderr = on; }

void log_message(LogLevel level, std::string_view text) {
    if (level < g_level) return;
    // The outer captures get the line as well, so an inner one does not hide it from them.
    for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
    if (g_to_stderr) {
        std::fprintf(stderr, "%s: %.*s\n", log_level_name(level), static_cast<int>(text.size()), text.data());
    }
}

std::string strf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Formatting uses up a va_list, so the measuring pass gets a copy. "%d/%d" with 3 and 10
    // measures 4; the second pass may write 5 because the string keeps room for the terminator.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    }
    va_end(args);
    return out;
}

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }

LogCapture::~LogCapture() {
    // Captures end in reverse order of their start.
    g_capture = outer_;
}

bool LogCapture::contains(std::string_view needle, LogLevel level) const {
    for (const auto& line : lines_) {
        if (line.level >= level && line.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

void set_dev_check_handler(DevCheckHandler handler) { g_dev_check_handler = std::move(handler); }

void dev_check_failed(std::string_view text) {
    if (g_dev_check_handler) {
        // A handler that returns lets the caller carry on past the failed check.
        g_dev_check_handler(text);
        return;
    }
    const std::string line = "[DevCheck] " + std::string(text);
    // ERROR is the highest level, so the threshold cannot drop this line.
    log_message(LogLevel::ERROR, line);
    // The process ends here, so the reason reaches the console even where log lines are kept off it.
    if (!g_to_stderr) std::fprintf(stderr, "ERROR: %s\n", line.c_str());
    std::abort();
}

}  // namespace eng
