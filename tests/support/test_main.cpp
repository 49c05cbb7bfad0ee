#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read what they need through LogCapture; the console stays readable.
    eng::set_log_to_stderr(false);
    return RUN_ALL_TESTS();
}
