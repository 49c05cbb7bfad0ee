#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "main/glob.h"

namespace quib {

// Jobs give a unit its class; a job's number is also the index of its skill library.
class JobGlob {
public:
    enum class Job { BANDIT, BRUTE, JESTER, MONK, RANGER, REAPER };
    static constexpr int JOB_COUNT = 6;

    // The job tint foes and mercenaries wear, by job number.
    static constexpr std::array<eng::Color, JOB_COUNT> JobColors{{{0.9, 0.75, 0.4, 1.0},
                                                                   {0.85, 0.4, 0.4, 1.0},
                                                                   {0.9, 0.6, 0.85, 1.0},
                                                                   {0.6, 0.85, 0.9, 1.0},
                                                                   {0.5, 0.85, 0.5, 1.0},
                                                                   {0.65, 0.5, 0.85, 1.0}}};

    static JobGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // Opaque white for a number outside the jobs.
    static eng::Color get_job_color(int job);

    static std::vector<Job> get_job_ids();
    static std::string get_job_name(Job job);
    static std::vector<std::string> get_job_names();
};

}  // namespace quib
