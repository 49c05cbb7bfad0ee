/*
 * Answers job colours, names and lists from fixed tables, with white or an empty string for
 * numbers out of range.
 */
#include "main/job/job_glob.h"

namespace quib {

JobGlob& JobGlob::get() {
    static JobGlob glob;
    return glob;
}

eng::Color JobGlob::get_job_color(int job) {
    return job >= 0 && job < JOB_COUNT ? JobColors[static_cast<size_t>(job)] : eng::Color(1.0, 1.0, 1.0, 1.0);
}

std::vector<JobGlob::Job> JobGlob::get_job_ids() {
    std::vector<Job> ids;
    // Job values run from 0 without gaps, so the counter casts straight to a Job.
    for (int i = 0; i < JOB_COUNT; ++i) ids.push_back(static_cast<Job>(i));
    return ids;
}

std::string JobGlob::get_job_name(Job job) {
    // The order must follow the Job enum, whose value is the index: MONK is 3.
    static const char* const names[JOB_COUNT] = {"BANDIT", "BRUTE", "JESTER", "MONK", "RANGER", "REAPER"};
    int i = static_cast<int>(job);
    return (i >= 0 && i < JOB_COUNT) ? names[i] : std::string();
}

std::vector<std::string> JobGlob::get_job_names() {
    std::vector<std::string> names;
    for (Job job : get_job_ids()) names.push_back(get_job_name(job));
    return names;
}

}  // namespace quib
