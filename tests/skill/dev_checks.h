#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

// Records developer-check failures instead of aborting, for as long as it lives.
class RecordDevChecks {
public:
    RecordDevChecks() {
        eng::set_dev_check_handler([this](std::string_view text) { failures.emplace_back(text); });
    }
    ~RecordDevChecks() { eng::set_dev_check_handler(nullptr); }
    RecordDevChecks(const RecordDevChecks&) = delete;
    RecordDevChecks& operator=(const RecordDevChecks&) = delete;

    std::vector<std::string> failures;
};
