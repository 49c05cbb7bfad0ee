#pragma once

#include <memory>

#include "main/save/save_file_serializer.h"

// The act system's files: its own state and one file per act record, in the active slot's folder.

namespace quib {

struct ActData;

class ActSerializer : public SaveFileSerializer {
    ENG_CLASS(ActSerializer)
public:
    static constexpr const char* FileName = "act.quibsave";
};

class ActDataSerializer : public SaveFileSerializer {
    ENG_CLASS(ActDataSerializer)
public:
    static constexpr const char* FileNameFmt = "actdata%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& act_data);
    // An act's record held by value inside `keeper` (the act system), bound for as long as it lives.
    bool set_var_sys(eng::Object& keeper, ActData& act_data);
};

}  // namespace quib
