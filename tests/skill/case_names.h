#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a table case after its description, so a failing case reads as what it tests.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c) {
            const auto ch = static_cast<unsigned char>(*c);
            if (!std::isalnum(ch)) {
                upper = true;
                continue;
            }
            name.push_back(static_cast<char>(upper ? std::toupper(ch) : ch));
            upper = false;
        }
        return name + "_" + std::to_string(info.index);
    }
};
