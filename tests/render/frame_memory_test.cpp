#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

#include "engine/platform/window.h"

namespace eng::test {
namespace {

long thread_page_faults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

// A busy frame as the software GL driver spends it: about five megabytes of scratch in 64 KB blocks,
// written, then all freed at the swap.
void spend_a_frames_scratch() {
    std::vector<std::vector<char>> blocks;
    blocks.reserve(80);
    for (int i = 0; i < 80; ++i) blocks.emplace_back(65552, char(i));
}

TEST(FrameMemory, ScratchFreedAtTheSwapIsNotFaultedInAgainNextFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker's allocator keeps freed memory apart on purpose";
#endif
    keep_freed_memory();
    spend_a_frames_scratch();
    const long before = thread_page_faults();
    spend_a_frames_scratch();
    // Handed back to the system, the blocks' 1,280 pages would fault in again.
    EXPECT_LT(thread_page_faults() - before, 64);
}

}  // namespace
}  // namespace eng::test
