#pragma once

#include "common/vb_bool.h"
#include "engine/job_settings.h"

#include <string>
#include <vector>

namespace engine {

// The options of a job in the tool's order, each followed by one blank; empty when none.
std::string assembleOptions(const JobSettings& settings, common::VbBool OverWrite);

// The command line as text: tool path, the input flag, the quoted source, the options, the quoted
// destination. Values go in as they are, without quoting or escaping.
std::string buildCommandLine(const std::string& toolPath, const JobSettings& settings,
                             const std::string& options);

// The same items as one argument each, for starting the tool without any re-splitting: the
// paths stay whole whatever they contain; a setting value is split at blanks into words, as
// the tool would read it from the text.
std::vector<std::string> buildArgumentVector(const std::string& toolPath,
                                             const JobSettings& settings, common::VbBool OverWrite);

} // namespace engine
