#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "main/skill/skill_library.h"
#include "tests/skill/dev_checks.h"

namespace quib {

// Loads a packaged library as the game does. A broken file would otherwise stop the run with a
// developer-check abort whose message the test log never shows; here each check that fails and
// each reader error becomes a test failure that names the library and the problem.
inline std::unique_ptr<SkillLibrary> load_packaged_library(int index) {
    RecordDevChecks checks;
    eng::LogCapture log;
    auto library = std::make_unique<SkillLibrary>(index);
    for (const auto& failure : checks.failures) ADD_FAILURE() << library->display_name << ": " << failure;
    for (const auto& line : log.lines()) {
        if (line.level != eng::LogLevel::ERROR) continue;
        bool told = false;  // a failed check logs its own text as well
        for (const auto& failure : checks.failures)
            told = told || line.text.find(failure) != std::string::npos;
        if (!told) ADD_FAILURE() << library->display_name << ": " << line.text;
    }
    return library;
}

}  // namespace quib
