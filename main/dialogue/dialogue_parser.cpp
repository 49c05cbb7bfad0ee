/*
 * Turns dialogue text into a DialogueDef in one pass over its lines, followed by a search for the
 * speakers reachable from each authored title. parse_line picks a handler by the line's prefix,
 * and handlers share the open section, its title counter and the current line, to which jumps and
 * choices attach. Warnings skip a line and go on; errors stop the pass, yet the lines stored so
 * far are still returned. Generated titles link the lines of a section and the replies under a
 * choice.
 */
#include "main/dialogue/dialogue_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <set>
#include <unordered_set>

#include "engine/core/files.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_tags.h"

namespace quib {

namespace {

// Counting '\r' as blank lets files with CRLF line ends parse like those with plain '\n'.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Expects trimmed text, and treats a blank line as a comment too.
bool is_comment(std::string_view trimmed) { return trimmed.empty() || trimmed.front() == '#'; }
// Needs the raw line, since trimming removes the very indent it looks for.
bool is_indented(std::string_view raw) { return !raw.empty() && (raw.front() == ' ' || raw.front() == '\t'); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts "5", "+5" and "-12", but not a lone sign.
bool is_integer_text(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return all_digits(s);
}

// A dot is required, with a digit on at least one side: ".5", "5." and "1.5e3" are reals, while
// "1e5" and "." are not and stay text in parse_value.
bool is_real_text(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    const size_t e = s.find_first_of("eE");
    std::string_view mantissa = s.substr(0, e);
    if (e != std::string_view::npos) {
        std::string_view exponent = s.substr(e + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
            exponent.remove_prefix(1);
        if (!all_digits(exponent)) return false;
    }
    const size_t dot = mantissa.find('.');
    if (dot == std::string_view::npos || mantissa.find('.', dot + 1) != std::string_view::npos) return false;
    const std::string_view whole = mantissa.substr(0, dot), fraction = mantissa.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return false;
    return (whole.empty() || all_digits(whole)) && (fraction.empty() || all_digits(fraction));
}

}  // namespace

// Null is returned just for an unreadable file; a syntax error still gives a definition, with the
// reason in errors_.
std::shared_ptr<DialogueDef> DialogueParser::parse_file(const std::string& path, const eng::StringName& id) {
    std::optional<std::string> text = eng::read_file_text(path);
    if (!text) {
        errors_.assign(1, eng::strf("DialogueParser: cannot open '%s'", path.c_str()));
        warnings_.clear();
        DiaGlob::Log.error(errors_.front());
        return nullptr;
    }
    return parse_text(*text, id);
}

// Clears what an earlier parse left behind, so one parser can read several texts in turn.
void DialogueParser::reset(const eng::StringName& id) {
    def_ = std::make_shared<DialogueDef>();
    def_->id = id;
    lines_.clear();
    section_ = {};
    counter_ = 0;
    current_ = {};
    has_current_ = false;
    seen_titles_.clear();
    skipping_section_ = false;
    section_closed_ = false;
    errors_.clear();
    warnings_.clear();
}

std::shared_ptr<DialogueDef> DialogueParser::parse_text(std::string_view text, const eng::StringName& id) {
    reset(id);
    size_t start = 0;
    // The bound includes text.size(), so text ending in '\n' yields one last empty line, which
    // parse_line skips as a comment.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines_.push_back(text.substr(start));
            break;
        }
        lines_.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    size_t index = 0;
    while (index < lines_.size()) {
        if (!parse_line(index)) break;
    }
    // Has to wait until the lines are read, because jumps may name titles further down, and must
    // run before def_ is moved out. It also runs after an error, on whatever was stored.
    compute_speakers();
    std::shared_ptr<DialogueDef> out = std::move(def_);
    // The lines are views into the caller's text and must not outlive this call.
    lines_.clear();
    return out;
}

void DialogueParser::warn(std::string text) {
    DiaGlob::Log.warning(text);
    warnings_.push_back(std::move(text));
}

// Returns false so that a handler can report and stop the parse in one statement.
bool DialogueParser::fail(std::string text) {
    DiaGlob::Log.error(text);
    errors_.push_back(std::move(text));
    return false;
}

// Each path that returns true has moved index forward, which is what ends the loop in parse_text.
// False stops the parse.
bool DialogueParser::parse_line(size_t& index) {
    const std::string_view raw = lines_[index];
    const std::string_view t = trim(raw);
    const size_t line_number = index + 1;
    if (is_comment(t)) {
        ++index;
        return true;
    }
    // Tested before the skipping check, so a declaration inside a skipped section still counts.
    if (t.starts_with("@character ")) {
        ++index;
        return parse_character(t.substr(11));
    }
    if (t.starts_with("~ ")) {
        const eng::StringName title(trim(t.substr(2)));
        ++index;
        if (std::find(seen_titles_.begin(), seen_titles_.end(), title) != seen_titles_.end()) {
            warn(eng::strf("DialogueParser: line %zu repeats the title '%s'; the first is kept", line_number,
                           title.c_str()));
            // Drops the lines that follow until a new title opens a section; without this they
            // would be added to the section before.
            skipping_section_ = true;
            return true;
        }
        start_section(title);
        return true;
    }
    if (skipping_section_) {
        ++index;
        return true;
    }
    if (t.starts_with("=> ")) {
        ++index;
        return parse_jump(t.substr(3));
    }
    if (t.starts_with("- ")) {
        // An unconditional jump or an earlier choice block clears the current line, so choices
        // straight after one are an error. A conditional jump leaves it in place.
        if (!has_current_)
            return fail(
                eng::strf("DialogueParser: choice block at line %zu has no parent line", line_number));
        return parse_responses(index);
    }
    ++index;
    DialogueNode node;
    if (parse_speaker(line_number, t, node)) {
        // store_line would use the section's own title here and overwrite its first line, so the
        // line gets a generated title instead. Lines after it chain on as usual, but no link to it
        // is made here.
        if (!has_current_ && section_closed_) {
            const eng::StringName fresh = next_generated_title();
            warn(eng::strf("DialogueParser: line %zu follows a closed section of '%s'; stored under '%s'",
                           line_number, section_.c_str(), fresh.c_str()));
            def_->set_node(fresh, std::move(node));
            current_ = fresh;
            has_current_ = true;
            return true;
        }
        store_line(std::move(node), true);
    }
    return true;
}

// The type is matched without regard to case, and a name declared twice keeps its last type. An
// unknown type is an error and ends the parse.
bool DialogueParser::parse_character(std::string_view rest) {
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return fail(eng::strf("DialogueParser: bad @character line: '%s'", std::string(rest).c_str()));
    const eng::StringName name(trim(rest.substr(0, colon)));
    const std::string type = upper(trim(rest.substr(colon + 1)));
    const int highlight = DiaGlob::highlight_from_name(type);
    if (highlight < 0) return fail(eng::strf("DialogueParser: unknown highlight type '%s'", type.c_str()));
    def_->character_highlights[name] = highlight;
    return true;
}

// The first title in the file becomes the start title. The counter begins again for each section,
// as generated titles carry the section's name.
void DialogueParser::start_section(std::string_view title) {
    section_ = eng::StringName(title);
    if (def_->start_title.empty() && seen_titles_.empty()) def_->start_title = section_;
    seen_titles_.push_back(section_);
    counter_ = 0;
    has_current_ = false;
    current_ = {};
    skipping_section_ = false;
    section_closed_ = false;
}

eng::StringName DialogueParser::next_generated_title() {
    ++counter_;
    return eng::StringName(section_.str() + "__" + std::to_string(counter_));
}

// Splits at the first colon, so "Bob: at 5:30" gives speaker "Bob" and text "at 5:30". Failure is
// a warning, and the caller skips the line.
bool DialogueParser::parse_speaker(size_t line_number, std::string_view trimmed, DialogueNode& out) {
    const size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos) {
        warn(eng::strf("DialogueParser: line %zu not recognized: '%s'", line_number,
                       std::string(trimmed).c_str()));
        return false;
    }
    const std::string_view speaker = trim(trimmed.substr(0, colon));
    if (speaker.empty()) {
        warn(eng::strf("DialogueParser: line %zu has empty speaker: '%s'", line_number,
                       std::string(trimmed).c_str()));
        return false;
    }
    out.speaker = eng::StringName(speaker);
    out.text = expand_tags(std::string(trim(trimmed.substr(colon + 1))));
    return true;
}

// The first line of section "intro" is stored as "intro", the next ones as "intro__1" and
// "intro__2", each linked from the line before.
DialogueNode* DialogueParser::store_line(DialogueNode node, bool chain) {
    eng::StringName title = section_;
    if (chain && has_current_) {
        title = next_generated_title();
        // Done before set_node, which may move the stored lines and leave this pointer dangling.
        if (DialogueNode* previous = def_->find_node(current_)) previous->next = title;
    }
    DialogueNode& stored = def_->set_node(title, std::move(node));
    current_ = title;
    has_current_ = true;
    return &stored;
}

// "=> shop" sets the line's next title and closes the section; "=> shop if gold=5" adds a branch
// and lets the section go on, so a later line can still become next. Branches keep file order.
bool DialogueParser::parse_jump(std::string_view rest) {
    rest = trim(rest);
    // Searches from the right, so the last " if " begins the condition.
    const size_t split = rest.rfind(" if ");
    DialogueNode* current = has_current_ ? def_->find_node(current_) : nullptr;
    if (split == std::string_view::npos) {
        // A jump with no line to attach to is ignored, and the section stays as it was.
        if (!current) return true;
        current->next = eng::StringName(rest);
        has_current_ = false;
        section_closed_ = true;
        return true;
    }
    Condition condition;
    if (!parse_condition(rest.substr(split + 4), condition)) return false;
    if (!current) return true;
    current->branches.push_back(DialogueBranch{condition.var, condition.op, condition.value,
                                               eng::StringName(trim(rest.substr(0, split)))});
    return true;
}

bool DialogueParser::parse_condition(std::string_view text, Condition& out) {
    // "!=" is looked for first, since a search for '=' would also match inside it and leave the
    // '!' on the variable's name.
    size_t split = text.find("!=");
    size_t width = 2;
    out.op = eng::StringName("!=");
    if (split == std::string_view::npos) {
        split = text.find('=');
        width = 1;
        out.op = eng::StringName("=");
        if (split == std::string_view::npos)
            return fail(
                eng::strf("DialogueParser: condition without '=' or '!=': '%s'", std::string(text).c_str()));
    }
    out.var = eng::StringName(trim(text.substr(0, split)));
    out.value = parse_value(trim(text.substr(split + width)));
    return true;
}

// Commas inside quotes do not split: a=1, b="x, y" gives two entries. Empty entries, as after a
// trailing comma, are skipped.
bool DialogueParser::parse_assignments(std::string_view text, eng::Dictionary& out) {
    std::vector<std::string_view> entries;
    bool quoted = false;
    size_t start = 0;
    // Runs one step past the end so that the last entry, which has no comma after it, is collected
    // too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') quoted = !quoted;
        if (i == text.size() || (text[i] == ',' && !quoted)) {
            entries.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    for (std::string_view entry : entries) {
        entry = trim(entry);
        if (entry.empty()) continue;
        // Splits at the first '=', so a value may contain more of them.
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos)
            return fail(
                eng::strf("DialogueParser: assignment without '=': '%s'", std::string(entry).c_str()));
        out.set(eng::StringName(trim(entry.substr(0, eq))), parse_value(trim(entry.substr(eq + 1))));
    }
    return true;
}

// The order of tests decides the type: quotes come first, so "5" in quotes stays text while a bare
// 5 is an integer. Text that fits no other form is kept as text without needing quotes.
eng::Variant DialogueParser::parse_value(std::string_view text) {
    text = trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return eng::Variant(std::string(text.substr(1, text.size() - 2)));
    if (text == "true") return eng::Variant(true);
    if (text == "false") return eng::Variant(false);
    if (is_integer_text(text)) {
        const std::string digits(text);
        // A number beyond the 64-bit range is clamped by strtoll to the nearest limit.
        return eng::Variant(static_cast<int64_t>(std::strtoll(digits.c_str(), nullptr, 10)));
    }
    if (is_real_text(text)) return eng::Variant(std::strtod(std::string(text).c_str(), nullptr));
    return eng::Variant(std::string(text));
}

// Peels parts off from the right. For "Buy it [if gold=5] | paid=true => shop" the target is shop,
// then paid=true goes to set_vars, then gold=5 becomes the condition, and "Buy it" is left as the
// text.
bool DialogueParser::parse_response_header(std::string_view header, PendingResponse& out) {
    std::string_view rest = header;
    const size_t arrow = rest.rfind("=>");
    if (arrow != std::string_view::npos) {
        out.header_target = eng::StringName(trim(rest.substr(arrow + 2)));
        out.has_header_target = true;
        rest = rest.substr(0, arrow);
    }
    const size_t bar = rest.find('|');
    if (bar != std::string_view::npos) {
        if (!parse_assignments(rest.substr(bar + 1), out.response.set_vars)) return false;
        rest = rest.substr(0, bar);
    }
    std::string shown(rest);
    const size_t open = shown.find("[if ");
    if (open != std::string::npos) {
        const size_t close = shown.find(']', open);
        if (close == std::string::npos)
            return fail(eng::strf("DialogueParser: '[if ...' without closing ']' in response: '%s'",
                                  std::string(header).c_str()));
        Condition condition;
        // The 4 is the length of "[if "; in that example open is 7 and close is 17, which leaves
        // the 6 characters of "gold=5".
        if (!parse_condition(std::string_view(shown).substr(open + 4, close - open - 4), condition))
            return false;
        out.response.visible_when_var = condition.var;
        out.response.visible_when_op = condition.op;
        out.response.visible_when_value = condition.value;
        shown = shown.substr(0, open) + shown.substr(close + 1);
    }
    out.response.text = expand_tags(std::string(trim(shown)));
    return true;
}

// Reads choices and their indented replies first and links them afterwards, because the block's
// shared target stands below the choices. Blank lines and comments do not end the block.
bool DialogueParser::parse_responses(size_t& index) {
    const eng::StringName parent = current_;
    std::vector<PendingResponse> pending;
    // Choices without a target of their own end the conversation unless an unindented "=> " line
    // follows the block.
    eng::StringName block_target(DialogueDef::EndTitle);
    while (index < lines_.size()) {
        const std::string_view raw = lines_[index];
        const std::string_view t = trim(raw);
        if (is_comment(t)) {
            ++index;
            continue;
        }
        // Replies are consumed by the inner loop, so an indented line gets here only before the
        // first choice or after a reply jump has closed its choice.
        if (is_indented(raw)) {
            warn(eng::strf("DialogueParser: stray indented line %zu: '%s'", index + 1,
                           std::string(raw).c_str()));
            ++index;
            continue;
        }
        if (t.starts_with("=> ")) {
            block_target = eng::StringName(trim(t.substr(3)));
            ++index;
            break;
        }
        // The line is left unread, and parse_line handles it next.
        if (!t.starts_with("- ")) break;
        // The reference stays good through the inner loop because pending does not grow there.
        PendingResponse& response = pending.emplace_back();
        if (!parse_response_header(t.substr(2), response)) return false;
        ++index;
        eng::StringName previous;
        while (index < lines_.size()) {
            const std::string_view follow_raw = lines_[index];
            const std::string_view follow = trim(follow_raw);
            if (is_comment(follow)) {
                ++index;
                continue;
            }
            if (!is_indented(follow_raw)) break;
            ++index;
            if (follow.starts_with("=> ")) {
                response.follow_jump = eng::StringName(trim(follow.substr(3)));
                response.has_follow_jump = true;
                break;
            }
            DialogueNode node;
            // index has already moved on, so it equals the line's number counted from one. A line
            // that cannot be read is skipped, and the next good one links to the last good one.
            if (!parse_speaker(index, follow, node)) continue;
            const eng::StringName title = next_generated_title();
            def_->set_node(title, std::move(node));
            if (DialogueNode* before = previous.empty() ? nullptr : def_->find_node(previous))
                before->next = title;
            response.follow_titles.push_back(title);
            previous = title;
        }
    }
    std::vector<DialogueResponse> responses;
    for (PendingResponse& p : pending) {
        // An indented jump wins over the header's target, which wins over the block's. With header
        // target shop and two replies in a fresh section "intro", the choice leads to intro__1,
        // then intro__2, then shop.
        const eng::StringName fallback = p.has_header_target ? p.header_target : block_target;
        if (!p.follow_titles.empty()) {
            p.response.next = p.follow_titles.front();
            if (DialogueNode* last = def_->find_node(p.follow_titles.back()))
                last->next = p.has_follow_jump ? p.follow_jump : fallback;
        } else {
            p.response.next = p.has_follow_jump ? p.follow_jump : fallback;
        }
        responses.push_back(std::move(p.response));
    }
    // Looked up again by title, since storing replies may have moved the parent line.
    if (DialogueNode* owner = def_->find_node(parent)) owner->responses = std::move(responses);
    // With no current line and the section closed, a plain line after the block gets a generated
    // title instead of replacing the section's first line.
    has_current_ = false;
    section_closed_ = true;
    return true;
}

// The closing mark names no tag, so the nearest "{/}" after an opener ends it. An opener without
// one stays as written, and so do braces that match no tag, such as {key} placeholders.
std::string DialogueParser::expand_tags(std::string text) {
    for (const DialogueTags::Tag& tag : DialogueTags::TAGS) {
        const std::string opener = "{" + std::string(tag.name) + "}";
        while (true) {
            const size_t open = text.find(opener);
            if (open == std::string::npos) break;
            const size_t close = text.find("{/}", open + opener.size());
            if (close == std::string::npos) break;
            const std::string inner = text.substr(open + opener.size(), close - open - opener.size());
            text = text.substr(0, open) + DiaGlob::wrap_color(tag.name, inner) + text.substr(close + 3);
        }
    }
    return text;
}

// Walks breadth first from each authored title through next lines, branches and choices.
// Conditions are not evaluated, so a speaker counts even if the line is reached on just one path.
// Generated titles are walked through but get no entry of their own.
void DialogueParser::compute_speakers() {
    for (const auto& [title, node] : def_->nodes()) {
        if (DialogueDef::is_generated_title(title)) continue;
        std::set<eng::StringName> speakers;
        // Starting with the title itself marked keeps conversations that loop back from running
        // forever.
        std::unordered_set<eng::StringName> visited{title};
        std::deque<eng::StringName> queue{title};
        const auto reach = [&](const eng::StringName& next) {
            // Drops links that end the conversation and links to titles with no stored line.
            if (DialogueDef::ends_conversation(next) || !def_->get_node_for(next)) return;
            if (visited.insert(next).second) queue.push_back(next);
        };
        while (!queue.empty()) {
            const DialogueNode* line = def_->get_node_for(queue.front());
            queue.pop_front();
            if (!line) continue;
            if (!line->speaker.empty()) speakers.insert(line->speaker);
            reach(line->next);
            for (const DialogueBranch& branch : line->branches) reach(branch.next);
            for (const DialogueResponse& response : line->responses) reach(response.next);
        }
        def_->speakers_per_title[title] = std::vector<eng::StringName>(speakers.begin(), speakers.end());
    }
}

}  // namespace quib
