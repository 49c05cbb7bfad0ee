#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/dialogue/dialogue_def.h"

namespace quib {

// Turns dialogue text into a definition: sections by title, chained lines, jumps, response blocks
// and colour tags. Faults in the text are logged; a fatal one stops the parse with what was read.
class DialogueParser {
public:
    std::shared_ptr<DialogueDef> parse_text(std::string_view text, const eng::StringName& id = {});
    // A file that cannot be read gives nothing.
    std::shared_ptr<DialogueDef> parse_file(const std::string& path, const eng::StringName& id = {});

    // Errors of the last parse (each also logged); a parse with errors stopped at the first.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    // {tag}text{/} pairs become bracket colour markup, one tag name at a time in table order.
    static std::string expand_tags(std::string text);
    // A quoted text, true/false, an integer, a real, else the trimmed text itself.
    static eng::Variant parse_value(std::string_view text);

private:
    struct Condition {
        eng::StringName var;
        eng::StringName op;
        eng::Variant value;
    };
    struct PendingResponse {
        DialogueResponse response;
        eng::StringName header_target;
        bool has_header_target = false;
        std::vector<eng::StringName> follow_titles;
        eng::StringName follow_jump;
        bool has_follow_jump = false;
    };

    void reset(const eng::StringName& id);
    bool parse_line(size_t& index);
    bool parse_character(std::string_view rest);
    void start_section(std::string_view title);
    bool parse_speaker(size_t line_number, std::string_view trimmed, DialogueNode& out);
    DialogueNode* store_line(DialogueNode node, bool chain);
    bool parse_jump(std::string_view rest);
    bool parse_responses(size_t& index);
    bool parse_response_header(std::string_view header, PendingResponse& out);
    bool parse_condition(std::string_view text, Condition& out);
    bool parse_assignments(std::string_view text, eng::Dictionary& out);
    eng::StringName next_generated_title();
    void compute_speakers();
    void warn(std::string text);
    bool fail(std::string text);

    std::shared_ptr<DialogueDef> def_;
    std::vector<std::string_view> lines_;
    eng::StringName section_;
    int counter_ = 0;
    // The title of the line later lines and jumps attach to; empty when the section is closed.
    eng::StringName current_;
    bool has_current_ = false;
    // Titles first stored in this parse, so a repeated section is seen.
    std::vector<eng::StringName> seen_titles_;
    bool skipping_section_ = false;
    bool section_closed_ = false;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace quib
