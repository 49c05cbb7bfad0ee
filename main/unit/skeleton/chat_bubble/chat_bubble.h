#pragma once

#include <vector>

#include "engine/core/math.h"
#include "main/unit/skeleton/head_bubble.h"

namespace quib {

// A faint line drawn from its origin to a point.
class BubbleLine : public eng::Node2D {
public:
    std::string get_class_name() const override { return "BubbleLine"; }
    eng::Color default_color{1.0, 1.0, 1.0, 1.0};
    double width = 1.0;

    void set_points(std::vector<eng::Vector2> points);
    void clear_points() { set_points({}); }
    const std::vector<eng::Vector2>& get_points() const { return points_; }

    void _draw(eng::Canvas& canvas) override;

private:
    std::vector<eng::Vector2> points_;
};

// Shown over a field unit while it chats; bobs and draws a faint line to its partner's bubble.
class ChatBubble : public HeadBubble {
public:
    static constexpr eng::Color _LINE_COLOR{1.0, 1.0, 1.0, 0.35};
    static constexpr double _LINE_WIDTH = 2.0;
    static constexpr double _MIN_DRAW_SCALE = 0.05;

    ChatBubble();
    std::string get_class_name() const override { return "ChatBubble"; }

    BubbleLine* line() const { return line_; }

    // Unregisters from the tracker, shrinks out and frees itself.
    void close();

    void _ready() override;
    void _process(double delta) override;

private:
    // The partner's bubble, only while the chat is mutual and that bubble is shown.
    ChatBubble* partner_bubble() const;
    void update_line();

    BubbleLine* line_ = nullptr;
    bool closing_ = false;
};

}  // namespace quib
