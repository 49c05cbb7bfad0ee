/*
 * Turns engine variants into JSON text and back by walking the value recursively, one nested call
 * for each array item or dictionary entry. Writing runs through to_json and then the library's
 * dump; reading runs the parser first and then from_json over the finished tree, so bad text
 * yields no half-built value.
 */
#include "main/skill/skill_json.h"

#include <nlohmann/json.hpp>

namespace quib::skill_json {

namespace {

// nlohmann's default object is a std::map, which orders keys by byte and so by code point.
nlohmann::json to_json(const eng::Variant& value) {
    switch (value.get_type()) {
        case eng::Variant::NIL: return nullptr;
        case eng::Variant::BOOL: return value.as_bool();
        case eng::Variant::INT: return value.as_int();
        case eng::Variant::FLOAT: return value.as_float();
        case eng::Variant::STRING:
        case eng::Variant::STRING_NAME: return value.as_string();
        case eng::Variant::ARRAY: {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& item : value.as_array()) out.push_back(to_json(item));
            return out;
        }
        case eng::Variant::DICTIONARY: {
            nlohmann::json out = nlohmann::json::object();
            // Entries whose keys give the same text share one slot, and the later one wins.
            for (const auto& entry : value.as_dictionary()) out[entry.key.as_string()] = to_json(entry.value);
            return out;
        }
        // Other variant types are stored as their text, so they read back as strings.
        default: return value.to_string();
    }
}

eng::Variant from_json(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean: return j.get<bool>();
        case nlohmann::json::value_t::number_integer: return j.get<int64_t>();
        // The parser types a whole number without a minus sign as unsigned: 5 arrives here, -5 in
        // the case above, and both become INT.
        case nlohmann::json::value_t::number_unsigned: return static_cast<int64_t>(j.get<uint64_t>());
        case nlohmann::json::value_t::number_float: return j.get<double>();
        case nlohmann::json::value_t::string: return j.get<std::string>();
        case nlohmann::json::value_t::array: {
            eng::Array out;
            for (const auto& item : j) out.push_back(from_json(item));
            return out;
        }
        case nlohmann::json::value_t::object: {
            eng::Dictionary out;
            for (auto it = j.begin(); it != j.end(); ++it) out.set(it.key(), from_json(it.value()));
            return out;
        }
        // JSON null ends up here and gives a default-constructed variant.
        default: return {};
    }
}

}  // namespace

// Strings must be valid UTF-8, since dump throws otherwise and the exception reaches the caller.
std::string write(const eng::Variant& value) { return to_json(value).dump(1, '\t') + "\n"; }

std::optional<eng::Variant> parse(std::string_view text, std::string& error) {
    try {
        return from_json(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace quib::skill_json
