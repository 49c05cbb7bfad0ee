#pragma once

#include <cctype>
#include <ostream>
#include <string>

// A table case's name, made from its description: "a bare base skill" gives "ABareBaseSkill".
inline std::string case_name(const char* what) {
    std::string name;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        const auto ch = static_cast<unsigned char>(*c);
        if (ch == '\'') continue;  // "library's" stays one word
        if (!std::isalnum(ch)) {
            upper = true;
            continue;
        }
        name.push_back(static_cast<char>(upper ? std::toupper(ch) : ch));
        upper = false;
    }
    return name;
}

// Table cases print as their name (through a PrintTo beside each case type). The test registry
// names each case by its printed value; without one a case would be named by its raw bytes,
// pointers included, which change from run to run.
