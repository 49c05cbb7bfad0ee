#pragma once

#include <string>
#include <vector>

namespace quib {

// Jobs give a unit its class; a job's number is also the index of its skill library.
class JobGlob {
public:
    enum class Job { BANDIT, BRUTE, JESTER, MONK, RANGER, REAPER };
    static constexpr int JOB_COUNT = 6;

    static JobGlob& get();

    static std::vector<Job> get_job_ids();
    static std::string get_job_name(Job job);
    static std::vector<std::string> get_job_names();
};

}  // namespace quib
