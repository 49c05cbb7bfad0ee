#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

// Lines carry their origin as a bracketed tag in the text itself: "[Session] entered spectator mode".
void log_message(LogLevel level, std::string_view text);
inline void log_debug(std::string_view text) { log_message(LogLevel::DEBUG, text); }
inline void log_info(std::string_view text) { log_message(LogLevel::INFO, text); }
inline void log_warning(std::string_view text) { log_message(LogLevel::WARNING, text); }
inline void log_error(std::string_view text) { log_message(LogLevel::ERROR, text); }

// printf-style formatting for log texts that the game quotes with %d and %s.
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

const char* log_level_name(LogLevel level);

// Lines below this level are dropped before they reach the sinks.
void set_log_level(LogLevel level);
LogLevel log_level();

// Whether lines are also printed to standard error (on by default; test runs switch it off).
void set_log_to_stderr(bool on);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line logged while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Whether some line of at least `level` contains `needle`.
    bool contains(std::string_view needle, LogLevel level = LogLevel::DEBUG) const;
    size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend void log_message(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* outer_ = nullptr;
};

// Developer checks: on in debug builds; release builds compile them but never run them.
// The text names the operation and the problem: "attach_data_to_unit: unit_data is required".
using DevCheckHandler = std::function<void(std::string_view text)>;
// The default handler logs the text and aborts; tests may install one that records instead.
void set_dev_check_handler(DevCheckHandler handler);
void dev_check_failed(std::string_view text);

// Whether developer checks run in this build, for check code longer than one condition.
#if defined(QUIB_DEV_CHECKS)
inline constexpr bool DevChecksOn = true;
#else
inline constexpr bool DevChecksOn = false;
#endif

}  // namespace eng

#if defined(QUIB_DEV_CHECKS)
#define ENG_DEV_CHECK(cond, text)                \
    do {                                         \
        if (!(cond)) ::eng::dev_check_failed(text); \
    } while (0)
#else
// Compiled but never run: the condition and text stay checked by the compiler, and helpers used only
// in checks stay used.
#define ENG_DEV_CHECK(cond, text)                       \
    do {                                                \
        if (false) {                                    \
            if (!(cond)) ::eng::dev_check_failed(text); \
        }                                               \
    } while (0)
#endif
