/*
 * Checks that the popup trims a typed code, submits it only if something is left, and hides a
 * shown error when the text changes.
 */
#include <gtest/gtest.h>

#include "main/net/connect_popup.h"

namespace quib {
namespace {

TEST(ConnectPopupTest, OnlyATrimmedNonEmptyCodeIsSubmitted) {
    ConnectPopup popup;
    std::vector<std::string> sent;
    popup.address_submitted.connect([&](const std::string& a) { sent.push_back(a); });
    popup.set_code_text("   ");
    EXPECT_FALSE(popup.is_connect_enabled());
    // Submitting blank text must send nothing, or the list compared below would hold a second
    // entry.
    popup.submit();
    popup.set_code_text("  ab12 \n");
    EXPECT_TRUE(popup.is_connect_enabled());
    popup.submit();
    EXPECT_EQ(sent, std::vector<std::string>{"ab12"});

    popup.set_error("No such session");
    EXPECT_TRUE(popup.is_error_visible());
    EXPECT_EQ(popup.error_text(), "No such session");
    popup.set_code_text("ab123");
    EXPECT_FALSE(popup.is_error_visible()) << "typing hides the error";
}

}  // namespace
}  // namespace quib
