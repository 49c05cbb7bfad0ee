/*
 * Checks that log captures nest and filter by level, and that a failed dev check reaches its
 * handler or else aborts with its text.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"

TEST(Log, CapturesNestAndSeeLinesAtOrAboveTheirLevel) {
    eng::LogCapture outer;
    {
        eng::LogCapture inner;
        eng::log_warning(eng::strf("[Session] claimed slot %d hero (id=%d)", 1, 7));
        EXPECT_TRUE(inner.contains("[Session] claimed slot 1 hero (id=7)", eng::LogLevel::WARNING));
        EXPECT_FALSE(inner.contains("claimed", eng::LogLevel::ERROR));
    }
    eng::log_error("[Save] could not write");
    // The outer capture also got the warning logged while the inner one was active: 1 + 1 lines.
    EXPECT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.count(eng::LogLevel::ERROR), 1u);
}

TEST(Log, DevCheckReachesTheInstalledHandlerInDebugBuilds) {
    std::string seen;
    eng::set_dev_check_handler([&](std::string_view text) { seen = text; });
    ENG_DEV_CHECK(1 + 1 == 3, "attach_data_to_unit: unit_data is required");
    // The handler refers to the local string, so it is removed before that goes out of scope.
    eng::set_dev_check_handler(nullptr);
#if defined(QUIB_DEV_CHECKS)
    EXPECT_EQ(seen, "attach_data_to_unit: unit_data is required");
#else
    EXPECT_TRUE(seen.empty());
#endif
}

TEST(Log, AnUnhandledDevCheckAbortsWithItsReasonOnTheConsole) {
    // Test runs keep log lines off the console; the reason for an abort must still be seen.
    eng::set_log_to_stderr(false);
    // The death test runs the call in a child process and matches its stderr as a regular
    // expression, hence the escaped brackets.
    EXPECT_DEATH(eng::dev_check_failed("move_child: the node is not a child"),
                 "\\[DevCheck\\] move_child: the node is not a child");
}
