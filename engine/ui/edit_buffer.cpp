/*
 * Keeps editable text as a UTF-32 string, so that caret, anchor and erase ranges are plain
 * indices, and converts at the edges: set_text and insert decode UTF-8, get_text and
 * get_selected_text encode it. The selection is what lies between anchor and caret, in either
 * order, and edits end with the two in one place. Separately, read_edit_key turns a key event into
 * a command; it touches no buffer, so the caller has to carry the command out.
 */
#include "engine/ui/edit_buffer.h"

#include <algorithm>

#include "engine/input/input_events.h"
#include "engine/render/font.h"

namespace eng {

std::string utf8_encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    for (uint32_t cp : Font::decode_utf8(text)) out.push_back(char32_t(cp));
    return out;
}

namespace {
// Everything outside ASCII counts as part of a word, so accented letters do not split one;
// non-ASCII punctuation does not split one either.
bool is_word(char32_t c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c >= 0x80;
}
}  // namespace

// The caret keeps its index where it can: at 10, with a new text of 4 characters, it goes to 4.
// Any selection is dropped.
void EditBuffer::set_text(std::string_view utf8) {
    text_ = utf8_decode(utf8);
    caret_ = std::min(caret_, size());
    anchor_ = caret_;
}

std::string EditBuffer::get_text() const { return utf8_encode(text_); }

// Clamping here and in select keeps both ends within 0 and size(), which the erase and substr
// ranges depend on.
void EditBuffer::move_caret(int to, bool select) {
    caret_ = std::clamp(to, 0, size());
    if (!select) anchor_ = caret_;
}

std::string EditBuffer::get_selected_text() const {
    return utf8_encode(std::u32string_view(text_).substr(size_t(selection_from()),
                                                         size_t(selection_to() - selection_from())));
}

void EditBuffer::select(int from, int to) {
    anchor_ = std::clamp(from, 0, size());
    caret_ = std::clamp(to, 0, size());
}

void EditBuffer::erase_selection() {
    if (!has_selection()) return;
    int from = selection_from();
    text_.erase(size_t(from), size_t(selection_to() - from));
    caret_ = anchor_ = from;
}

void EditBuffer::insert(std::string_view utf8, int max_length) {
    std::u32string add = utf8_decode(utf8);
    // Erased before the room is counted, so replaced characters free their space: with "ell"
    // selected in "hello" and a limit of 5, 3 characters fit. The selection goes even if nothing
    // is inserted.
    erase_selection();
    if (max_length > 0) {
        const int room = std::max(0, max_length - size());
        if (int(add.size()) > room) add.resize(size_t(room));
    }
    text_.insert(size_t(caret_), add);
    caret_ += int(add.size());
    anchor_ = caret_;
}

// Skips separators first, then the word: in "foo bar  " from 9 it passes the spaces to 7 and stops
// at 4.
int EditBuffer::word_left(int from) const {
    int i = std::clamp(from, 0, size());
    while (i > 0 && !is_word(text_[size_t(i - 1)])) --i;
    while (i > 0 && is_word(text_[size_t(i - 1)])) --i;
    return i;
}

// Stops after a word, not before the next one: in "foo bar" 0 gives 3, and 3 gives 7.
int EditBuffer::word_right(int from) const {
    int i = std::clamp(from, 0, size());
    while (i < size() && !is_word(text_[size_t(i)])) ++i;
    while (i < size() && is_word(text_[size_t(i)])) ++i;
    return i;
}

bool EditBuffer::erase_backward(bool word) {
    if (has_selection()) {
        erase_selection();
        return true;
    }
    int to = word ? word_left(caret_) : caret_ - 1;
    // At the start of the text the single step gives -1 and word_left gives the caret itself; each
    // test catches one of them.
    if (to < 0 || to == caret_) return false;
    text_.erase(size_t(to), size_t(caret_ - to));
    caret_ = anchor_ = to;
    return true;
}

bool EditBuffer::erase_forward(bool word) {
    if (has_selection()) {
        erase_selection();
        return true;
    }
    int to = word ? word_right(caret_) : caret_ + 1;
    if (to > size() || to == caret_) return false;
    text_.erase(size_t(caret_), size_t(to - caret_));
    anchor_ = caret_;
    return true;
}

// A newline belongs to the line it ends: in "ab\ncd" position 2 lies on the line from 0 to 2, and
// position 3 on the one from 3 to 5.
int EditBuffer::line_start(int pos) const {
    int i = std::clamp(pos, 0, size());
    while (i > 0 && text_[size_t(i - 1)] != '\n') --i;
    return i;
}

int EditBuffer::line_end(int pos) const {
    int i = std::clamp(pos, 0, size());
    while (i < size() && text_[size_t(i)] != '\n') ++i;
    return i;
}

EditKey read_edit_key(const InputEventKey& k) {
    EditKey out;
    if (!k.is_pressed()) return out;
    out.select = k.shift;
    out.word = k.ctrl || k.alt;
    // Typed characters come as events without a keycode. Control characters, and characters with
    // Ctrl or Alt held, stay NONE.
    if (k.keycode == Key::NONE) {
        if (k.unicode >= 0x20 && k.unicode != 0x7F && !k.ctrl && !k.alt) {
            out.command = EditCommand::TYPE;
            out.typed = utf8_encode(std::u32string(1, char32_t(k.unicode)));
        }
        return out;
    }
    switch (k.keycode) {
        case Key::LEFT: out.command = EditCommand::LEFT; return out;
        case Key::RIGHT: out.command = EditCommand::RIGHT; return out;
        case Key::UP: out.command = EditCommand::UP; return out;
        case Key::DOWN: out.command = EditCommand::DOWN; return out;
        case Key::PAGE_UP: out.command = EditCommand::PAGE_UP; return out;
        case Key::PAGE_DOWN: out.command = EditCommand::PAGE_DOWN; return out;
        case Key::HOME: out.command = EditCommand::HOME; return out;
        case Key::END: out.command = EditCommand::END; return out;
        case Key::BACKSPACE: out.command = EditCommand::BACKSPACE; return out;
        case Key::DELETE: out.command = EditCommand::DELETE; return out;
        case Key::ENTER:
        case Key::KP_ENTER: out.command = EditCommand::ENTER; return out;
        default: break;
    }
    // Ctrl together with Alt is left out because some systems report AltGr that way, and it would
    // set off these shortcuts.
    if (k.ctrl && !k.alt) {
        switch (k.keycode) {
            case Key::A: out.command = EditCommand::SELECT_ALL; return out;
            case Key::C: out.command = EditCommand::COPY; return out;
            case Key::X: out.command = EditCommand::CUT; return out;
            case Key::V: out.command = EditCommand::PASTE; return out;
            default: return out;
        }
    }
    // With NONE here, a letter typed into the field could also trigger an action bound to that
    // key.
    if (!k.ctrl && !k.alt && int(k.keycode) >= 0x20 && int(k.keycode) < 0x7F)
        out.command = EditCommand::SWALLOW;
    return out;
}

}  // namespace eng
