#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"

namespace quib {
namespace {

TEST(DiaGlobTest, BlockingConversationsTakeTheForegroundInTurn) {
    DiaGlob& dia = DiaGlob::get();
    DialogueHandle a, b, c;
    std::vector<std::string> heard;
    const auto name = [&](DialogueHandle* h) { return h == &a ? "a" : h == &b ? "b" : "c"; };
    auto s = dia.foreground_started.connect([&](DialogueHandle* h) { heard.push_back(std::string("start ") + name(h)); });
    auto f = dia.foreground_finished.connect([&](DialogueHandle* h) { heard.push_back(std::string("end ") + name(h)); });
    eng::LogCapture log;
    auto first = dia.acquire_foreground(&a);
    EXPECT_TRUE(first.is_done());
    auto second = dia.acquire_foreground(&b);
    auto third = dia.acquire_foreground(&c);
    EXPECT_FALSE(second.is_done());
    EXPECT_TRUE(dia.has_active_blocking());
    // The last in the queue gives up before its turn.
    dia.release_foreground(&c);
    dia.release_foreground(&a);
    EXPECT_TRUE(second.is_done());
    EXPECT_EQ(dia.foreground_handle(), &b);
    dia.release_foreground(&b);
    EXPECT_FALSE(dia.has_active_blocking());
    EXPECT_EQ(heard, (std::vector<std::string>{"start a", "end a", "start b", "end b"}));
    dia.foreground_started.disconnect(s);
    dia.foreground_finished.disconnect(f);
}

TEST(DiaGlobTest, WrapsTextInATagWithAQuotedValue) {
    EXPECT_EQ(DiaGlob::wrap_with_val("color", "red", "hi"), "[color='red']hi[/color]");
}

}  // namespace
}  // namespace quib
