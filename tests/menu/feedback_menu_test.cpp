/*
 * Drives the feedback form by keys and direct calls against a small HTTP server on the loopback
 * interface, in the test's own thread. A test writes the server's address to the settings, opens
 * the form with F1, fills it and submits; run_until_answered() then alternates server polls with
 * frames until the form stops sending. What the form did is read from its status text and buttons
 * and from the raw requests the server kept. Since the server replies only inside poll(), a test
 * can examine the sending state before it lets the answer through.
 */
#include "main/menu/feedback/feedback_menu.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/text_edit.h"
#include "main/game_types.h"
#include "main/input_map.h"
#include "main/menu/menu_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/quib_text_label.h"
#include "tests/menu/menu_layers_fixture.h"

namespace quib {
namespace {

// A feedback server on a free local port that answers every request with one status code. It never
// blocks: the test polls it between frames.
class LocalServer {
public:
    explicit LocalServer(int status) : status_(status) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname() reads back below. As the
        // socket already listens when the constructor ends, a client can connect before the first
        // poll().
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::fcntl(listener_, F_SETFL, O_NONBLOCK);
    }
    ~LocalServer() {
        if (client_ >= 0) ::close(client_);
        ::close(listener_);
    }
    int port() const { return port_; }
    // Accepts, reads and answers a little more of the request in flight.
    void poll() {
        // One connection is served at a time; others wait in the listen queue until client_ is -1
        // again. With nobody waiting, the non-blocking accept() returns at once with a negative
        // value.
        if (client_ < 0) {
            client_ = ::accept(listener_, nullptr, nullptr);
            if (client_ < 0) return;
            ::fcntl(client_, F_SETFL, O_NONBLOCK);
            received_.clear();
        }
        // Takes what has arrived so far and stops when a read would block or the peer has ended.
        // An incomplete request stays in received_ for the next poll().
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(client_, buffer, sizeof buffer)) > 0) received_.append(buffer, size_t(n));
        const size_t head_end = received_.find("\r\n\r\n");
        if (head_end == std::string::npos) return;
        // The header name with its colon and space is 16 characters, so the number starts at
        // length_at + 16, and stoul stops at the line end. Without the header the body counts as
        // empty.
        const size_t length_at = received_.find("Content-Length: ");
        const size_t length =
            length_at == std::string::npos ? 0 : std::stoul(received_.substr(length_at + 16));
        // The body starts 4 bytes past head_end, after the blank line. With head_end at 150 and a
        // length of 60, the answer waits for 214 bytes.
        if (received_.size() < head_end + 4 + length) return;
        requests_.push_back(received_);
        const std::string reply =
            "HTTP/1.1 " + std::to_string(status_) + " OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)::write(client_, reply.data(), reply.size());
        ::close(client_);
        client_ = -1;
    }
    const std::vector<std::string>& requests() const { return requests_; }
    static std::string body_of(const std::string& request) {
        return request.substr(request.find("\r\n\r\n") + 4);
    }

private:
    int status_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::string received_;
    std::vector<std::string> requests_;
};

class FeedbackMenuTest : public kit_test::MenuLayersTest {
protected:
    void SetUp() override {
        MenuLayersTest::SetUp();
        form = menus->pause_layer->get_node_as<FeedbackMenu>("FeedbackMenu");
        ASSERT_NE(form, nullptr);
    }
    // A failed ASSERT in here ends only this helper, not the test that called it.
    void set_address(const std::string& address) {
        ASSERT_TRUE(
            SettingsSerializer::write_settings_value(SettingsSerializer::path_of(FeedbackMenu::SETTINGS_FILE),
                                                     eng::Dictionary{{FeedbackMenu::AddressKey, address}}));
    }
    void fill(const std::string& name, const std::string& message) {
        form->name_edit()->set_text(name);
        form->message_edit()->set_text(message);
    }
    // Frames until the form has its answer, the server answering as they pass.
    void run_until_answered(LocalServer* server) {
        // At most 600 frames, so a form that never finishes fails the assertion below instead of
        // hanging the run. server may be null where no answer is expected.
        for (int i = 0; i < 600 && form->is_sending(); ++i) {
            if (server) server->poll();
            frame();
        }
        ASSERT_FALSE(form->is_sending());
    }
    std::string status() { return form->status_label()->get_text(); }

    FeedbackMenu* form = nullptr;
};

TEST_F(FeedbackMenuTest, F1OpensAClearedFormOnTheNameFieldAndClosesIt) {
    auto* behind = focus_screen_behind();
    EXPECT_FALSE(form->is_visible());
    key(eng::Key::F1);
    EXPECT_TRUE(form->is_visible());
    EXPECT_EQ(gui().get_focus_owner(), form->name_edit());
    fill("Ada", "The bridge is too long.");
    // Moves off the first entry, so that the reset to 0 after reopening can be seen.
    form->category_option()->select(2);
    key(eng::Key::F1);
    EXPECT_FALSE(form->is_visible());
    EXPECT_EQ(gui().get_focus_owner(), behind) << "the focus goes back to the screen behind";
    key(eng::Key::F1);
    EXPECT_EQ(form->name_edit()->get_text(), "");
    EXPECT_EQ(form->message_edit()->get_text(), "");
    EXPECT_EQ(form->category_option()->get_selected(), 0);
    EXPECT_EQ(status(), "");
    form->cancel_button()->pressed.emit();
    EXPECT_FALSE(form->is_visible());
}

// In a battle F1 opened the developer's battle menu as well as the form.
TEST(FeedbackKey, NoGameActionAnswersTheFeedbackKey) {
    // This test has no fixture, so it binds the game's keys itself; the loop below can only check
    // actions that are registered.
    install_game_input_map();
    const eng::InputEventKey f1(eng::Key::F1, true);
    for (const std::string& action : eng::Input::get().get_actions())
        EXPECT_FALSE(eng::Input::get().event_is_action(f1, action)) << action;
}

TEST_F(FeedbackMenuTest, ARemarkArrivesAtTheServerAndTheFormThanksAndCloses) {
    LocalServer server(200);
    set_address(eng::strf("http://127.0.0.1:%d/feedback", server.port()));
    key(eng::Key::F1);
    fill("   ", "  The toxin page reads well.  ");
    form->category_option()->select(1);
    form->submit_button()->grab_focus();
    key(eng::Key::ENTER);
    EXPECT_EQ(status(), "Sending...");
    EXPECT_TRUE(form->submit_button()->is_disabled());
    EXPECT_TRUE(form->cancel_button()->is_disabled());
    // A second submit while the first is in flight must not lead to a second request.
    form->submit();
    run_until_answered(&server);
    ASSERT_EQ(server.requests().size(), 1u) << "one request while one is in flight";
    const std::string& request = server.requests()[0];
    EXPECT_EQ(request.rfind("POST /feedback HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
    const eng::JsonParseResult body = eng::parse_json(LocalServer::body_of(request));
    ASSERT_TRUE(body.ok);
    const eng::Dictionary sent = body.value.as_dictionary();
    EXPECT_EQ(sent.get("name").as_string(), "") << "a name of blanks is sent empty";
    EXPECT_EQ(sent.get("category").as_string(), "Idea");
    EXPECT_EQ(sent.get("message").as_string(), "The toxin page reads well.");
    EXPECT_EQ(status(), "Feedback sent! Thanks.");
    EXPECT_FALSE(form->submit_button()->is_disabled());
    // Still open at 1.4 and gone at 1.6: the thanks stay up for a while before the form closes
    // itself.
    frames(1.4);
    EXPECT_TRUE(form->is_visible());
    frames(0.2);
    EXPECT_FALSE(form->is_visible());
}

TEST_F(FeedbackMenuTest, EveryFailureSaysSoKeepsTheRemarkAndLetsThePlayerSendAgain) {
    // 201 is a success code in HTTP, yet the form is expected to treat it as a failure.
    LocalServer created(201);
    struct Case {
        const char* name;
        std::string address;
        LocalServer* server;
    } cases[] = {
        {"a server answering 201", eng::strf("http://127.0.0.1:%d/feedback", created.port()), &created},
        {"no address set", "", nullptr},
        {"an address of another scheme", "ftp://127.0.0.1/feedback", nullptr},
    };
    for (const Case& c : cases) {
        set_address(c.address);
        key(eng::Key::F1);
        fill("Ada", "Hello there");
        form->submit();
        run_until_answered(c.server);
        EXPECT_EQ(status(), "Failed to send. Try again.") << c.name;
        EXPECT_FALSE(form->submit_button()->is_disabled()) << c.name;
        EXPECT_FALSE(form->cancel_button()->is_disabled()) << c.name;
        EXPECT_EQ(form->message_edit()->get_text(), "Hello there") << c.name;
        frames(2.0);
        EXPECT_TRUE(form->is_visible()) << c.name;
        key(eng::Key::F1);
    }
    EXPECT_EQ(created.requests().size(), 1u);
}

TEST_F(FeedbackMenuTest, ARefusedConnectionFailsAndTheSameRemarkGoesThroughOnRetry) {
    int refused_port = 0;
    {
        // Takes a free port and gives it up at the end of the block, which leaves a port that
        // nobody listens on.
        LocalServer gone(200);
        refused_port = gone.port();
    }
    set_address(eng::strf("http://127.0.0.1:%d/feedback", refused_port));
    key(eng::Key::F1);
    fill("Ada", "Second try");
    form->submit();
    run_until_answered(nullptr);
    EXPECT_EQ(status(), "Failed to send. Try again.");
    LocalServer server(200);
    // The form has stayed open since the failure, and the new address must count for the next
    // submit, so it cannot be one remembered from the opening.
    set_address(eng::strf("http://127.0.0.1:%d/feedback", server.port()));
    form->submit();
    run_until_answered(&server);
    EXPECT_EQ(status(), "Feedback sent! Thanks.");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("Second try"), std::string::npos);
}

TEST_F(FeedbackMenuTest, AnEmptyRemarkIsRefusedBeforeAnythingIsSent) {
    LocalServer server(200);
    set_address(eng::strf("http://127.0.0.1:%d/feedback", server.port()));
    key(eng::Key::F1);
    fill("Ada", "  \n\t ");
    form->submit();
    // Checked without a frame in between: the refusal happens inside submit() itself.
    EXPECT_EQ(status(), "Please enter some feedback.");
    EXPECT_FALSE(form->is_sending());
    server.poll();
    EXPECT_TRUE(server.requests().empty());
}

TEST(FeedbackAddress, ABareHostGoesToTheFeedbackPortAndOnlyWebAddressesAreUsed) {
    // A bare host gets the http scheme, port 8080 and the /feedback path, after the blanks around
    // it are cut. Full http and https addresses pass unchanged. Another scheme, a path without a
    // scheme or an empty text gives an empty endpoint.
    const std::pair<const char*, const char*> cases[] = {
        {"feedback.quibrpg.example", "http://feedback.quibrpg.example:8080/feedback"},
        {" 10.0.0.7 ", "http://10.0.0.7:8080/feedback"},
        {"https://feedback.quibrpg.example/fb", "https://feedback.quibrpg.example/fb"},
        {"http://localhost:9000/feedback", "http://localhost:9000/feedback"},
        {"ftp://feedback.quibrpg.example", ""},
        {"file:///etc/passwd", ""},
        {"host/../path", ""},
        {"", ""},
    };
    for (const auto& [address, endpoint] : cases)
        EXPECT_EQ(FeedbackMenu::endpoint_for(address), endpoint) << address;
}

}  // namespace
}  // namespace quib
