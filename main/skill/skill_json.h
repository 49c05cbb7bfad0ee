#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace quib::skill_json {

// The library file text: tab indentation, every object's keys in code-point order, whole numbers
// kept apart from reals (a real always shows a fraction or exponent), one closing newline.
std::string write(const eng::Variant& value);

// Integers read as INT, reals as FLOAT, objects as dictionaries. Nothing, with the parser's
// message in `error`, when the text is not valid JSON.
std::optional<eng::Variant> parse(std::string_view text, std::string& error);

}  // namespace quib::skill_json
