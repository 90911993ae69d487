#pragma once

#include "common/vb_bool.h"
#include "engine/job_option.h"

#include <array>
#include <string>

namespace engine {

// The value of one option: its text for a text option, its state for a switch.
struct OptionValue {
    std::string text;
    common::VbBool on = common::VbFalse;
};

// The settings of one conversion job. A text counts only when not empty, a switch only when
// exactly True.
struct JobSettings {
    std::string SourceFile;
    std::string DestFile;
    std::array<OptionValue, JobOptionTable.size()> options;

    OptionValue& operator[](JobOption option) { return options[option.index()]; }
    const OptionValue& operator[](JobOption option) const { return options[option.index()]; }
};

} // namespace engine
