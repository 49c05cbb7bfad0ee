/*
 * Turns JSON text into Variants and back. parse_json feeds the text to nlohmann's event parser,
 * whose callbacks in VariantSax attach each value to the container open at that moment, kept on a
 * stack; a failure is then turned from a byte offset into a line and column. write_json walks a
 * Variant recursively through Writer, which appends to one string. Both directions stop at
 * JSON_MAX_DEPTH: the reader refuses the text, while the writer puts null in place of the
 * container that lies too deep.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {

namespace {

// Builds Variants straight from the parser's events, so object keys keep their file order.
class VariantSax : public nlohmann::json_sax<nlohmann::json> {
public:
    Variant root;
    std::string error;
    size_t error_offset = 0;

    bool null() override { return put(Variant()); }
    bool boolean(bool v) override { return put(Variant(v)); }
    bool number_integer(number_integer_t v) override { return put(Variant(static_cast<int64_t>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        // Beyond the 64-bit signed range an integer can only be kept approximately, as a real.
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) return put(Variant(static_cast<double>(v)));
        return put(Variant(static_cast<int64_t>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override {
        return put(Variant(static_cast<double>(v)));
    }
    bool string(string_t& v) override { return put(Variant(std::move(v))); }
    bool binary(binary_t&) override { return put(Variant()); }
    bool start_object(std::size_t) override { return open(Variant(Dictionary())); }
    // One pending key serves all levels: open() puts a nested container under it before the first
    // inner key overwrites it.
    bool key(string_t& k) override {
        pending_key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Variant(Array())); }
    bool end_array() override { return close(); }
    // Returning false ends the parse. When the message holds no "syntax error", as for a number
    // too large for a double, it stays whole.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error_offset = position;
        error = ex.what();
        // The library's text starts with its own error code; keep only the explanation.
        if (auto p = error.find("syntax error"); p != std::string::npos) error = error.substr(p);
        return false;
    }

    bool too_deep = false;

private:
    std::vector<Variant> stack_;
    std::string pending_key_;

    bool put(Variant v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        Variant& top = stack_.back();
        if (top.get_type() == Variant::ARRAY) {
            top.as_array().push_back(v);
        } else {
            top.as_dictionary().set(Variant(pending_key_), v);
        }
        return true;
    }
    // The container goes into its parent while still empty and then onto the stack, where its
    // children are added. They reach the parent's copy only because copies of a container Variant
    // share their contents; with deep copies nested containers would stay empty.
    bool open(Variant container) {
        // With 512 containers open, the 513th opening bracket is refused. Returning false makes
        // sax_parse stop without calling parse_error, hence the error text set here.
        if (static_cast<int>(stack_.size()) >= JSON_MAX_DEPTH) {
            too_deep = true;
            error = strf("nesting deeper than %d levels", JSON_MAX_DEPTH);
            return false;
        }
        put(container);
        stack_.push_back(std::move(container));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
};

void line_and_column(std::string_view text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so é, two bytes long, moves
            // the column by one.
            ++column;
        }
    }
}

void write_string(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Unsigned, or the bytes of non-ASCII characters would be negative where char is signed,
        // pass the test below 0x20 and be escaped as control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

class Writer {
public:
    explicit Writer(bool pretty) : pretty_(pretty) {}
    std::string out;

    void value(const Variant& v, int depth) {
        switch (v.get_type()) {
            case Variant::NIL: out += "null"; return;
            case Variant::BOOL: out += v.as_bool() ? "true" : "false"; return;
            case Variant::INT: out += std::to_string(v.as_int()); return;
            case Variant::FLOAT: {
                double d = v.as_float();
                if (std::isnan(d) || std::isinf(d)) {
                    log_warning("[Json] a real that is not finite was written as null");
                    out += "null";
                } else {
                    out += real_to_text(d);
                }
                return;
            }
            case Variant::STRING: write_string(out, *v.get_if<std::string>()); return;
            case Variant::PACKED_BYTE_ARRAY: {
                // Goes through the array path so that layout and depth limit stay the same: bytes
                // 1 and 255 give [1,255] in compact form.
                Array a;
                for (uint8_t b : *v.get_if<PackedByteArray>()) a.push_back(int64_t(b));
                value(a, depth);
                return;
            }
            case Variant::ARRAY: array(v.as_array(), depth); return;
            case Variant::DICTIONARY: object(v.as_dictionary(), depth); return;
            case Variant::OBJECT:
            case Variant::RECORD:
                log_warning(strf("[Json] a %s has no JSON form and was written as null", v.type_name()));
                out += "null";
                return;
            default: write_string(out, v.to_string()); return;
        }
    }

private:
    bool pretty_;

    void newline(int depth) {
        if (!pretty_) return;
        out += '\n';
        out.append(static_cast<size_t>(depth), '\t');
    }

    // Depths 0 to 511 pass, so 512 nested levels are written, as many as the reader accepts.
    // Without this stop a container that holds itself would recurse until the call stack ran out.
    bool guard(int depth) {
        if (depth < JSON_MAX_DEPTH) return true;
        log_error(strf("[Json] nesting deeper than %d levels (a container holding itself?) written as null",
                       JSON_MAX_DEPTH));
        out += "null";
        return false;
    }

    void array(const Array& a, int depth) {
        if (!guard(depth)) return;
        if (a.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Variant& e : a) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            value(e, depth + 1);
        }
        newline(depth);
        out += ']';
    }

    void object(const Dictionary& d, int depth) {
        if (!guard(depth)) return;
        if (d.empty()) {
            out += "{}";
            return;
        }
        // The key texts are copies, but the values are pointers into `d`, so the dictionary must
        // not change until the loop below has finished.
        std::vector<std::pair<std::string, const Variant*>> items;
        items.reserve(d.size());
        for (const KeyValue& kv : d)
            items.emplace_back(kv.key.get_type() == Variant::STRING ? kv.key.as_string() : kv.key.to_string(),
                               &kv.value);
        // Byte order of UTF-8 is code point order.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out += '{';
        bool first = true;
        for (const auto& [key, val] : items) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            write_string(out, key);
            out += pretty_ ? ": " : ":";
            value(*val, depth + 1);
        }
        newline(depth);
        out += '}';
    }
};

}  // namespace

JsonParseResult parse_json(std::string_view text) {
    JsonParseResult result;
    VariantSax sax;
    // The two flags make text after the value an error and refuse comments.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                                        true, false);
    if (ok && !sax.too_deep) {
        result.ok = true;
        result.value = std::move(sax.root);
        return result;
    }
    size_t offset = sax.error_offset;
    if (sax.too_deep) {
        // The library gives no position for a refusal of ours; count the opening brackets instead.
        int depth = 0;
        // Brackets inside strings do not nest, and skipping the character after a backslash keeps
        // an escaped quote from ending the string.
        bool in_string = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (in_string) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    in_string = false;
            } else if (c == '"') {
                in_string = true;
            } else if (c == '[' || c == '{') {
                if (++depth > JSON_MAX_DEPTH) {
                    offset = i;
                    break;
                }
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
    } else if (offset > 0) {
        // For "[1,]" the library stops after reading 4 bytes; offset 3 then points at the closing
        // bracket, reported as column 4.
        offset -= 1;  // the library counts the character it stopped at as read
    }
    line_and_column(text, offset, result.line, result.column);
    result.error = strf("line %d, column %d: %s", result.line, result.column,
                        sax.error.empty() ? "invalid JSON" : sax.error.c_str());
    return result;
}

std::string write_json(const Variant& value, const JsonWriteOptions& options) {
    Writer w(options.pretty);
    w.value(value, 0);
    // A member of a local is not moved on return by itself; without std::move the whole text would
    // be copied.
    return std::move(w.out);
}

}  // namespace eng
