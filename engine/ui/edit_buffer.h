#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class InputEventKey;

// What a key press asks of a text field.
enum class EditCommand {
    NONE,  // not the field's: let it go on (focus moves, actions)
    TYPE,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    PAGE_UP,
    PAGE_DOWN,
    HOME,
    END,
    BACKSPACE,
    DELETE,
    ENTER,
    SELECT_ALL,
    COPY,
    CUT,
    PASTE,
    // A printable key whose character arrives as its own typed event: used up, nothing done.
    SWALLOW,
};

struct EditKey {
    EditCommand command = EditCommand::NONE;
    bool select = false;  // Shift held
    bool word = false;    // Ctrl or Alt held: by words, or to the text's ends
    std::string typed;    // for TYPE
};

EditKey read_edit_key(const InputEventKey& key);

// The text of an editable field as characters, with a caret and a selection anchor. Positions
// count characters, not bytes.
class EditBuffer {
public:
    void set_text(std::string_view utf8);
    std::string get_text() const;
    const std::u32string& chars() const { return text_; }
    int size() const { return int(text_.size()); }

    int caret() const { return caret_; }
    // Moves the caret; with `select` the anchor stays and the selection grows.
    void move_caret(int to, bool select);
    bool has_selection() const { return anchor_ != caret_; }
    int selection_from() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selection_to() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::string get_selected_text() const;
    void select(int from, int to);
    void select_all() { select(0, size()); }
    void deselect() { anchor_ = caret_; }

    // Replaces the selection (if any) with `utf8`, keeping at most `max_length` characters in all
    // (0: no limit); what does not fit is left out.
    void insert(std::string_view utf8, int max_length = 0);
    // Deletes the selection, or the character (word with `word`) before or after the caret; false
    // when there was nothing to delete.
    bool erase_backward(bool word);
    bool erase_forward(bool word);
    void erase_selection();

    int word_left(int from) const;
    int word_right(int from) const;
    // First character of the line holding `pos`, and the one after its last (for multi-line text).
    int line_start(int pos) const;
    int line_end(int pos) const;

private:
    std::u32string text_;
    int caret_ = 0;
    int anchor_ = 0;
};

std::string utf8_encode(std::u32string_view text);
std::u32string utf8_decode(std::string_view text);

}  // namespace eng
