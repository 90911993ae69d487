#pragma once

// The contract between the converter tool and the engine that runs it, declared once: the
// flags of the tool's command line, the lines it prints, the keys of its failures and the
// escaping of names on those lines. The tool writes through it and the engine reads through
// it, so a flag, marker or key not declared here does not compile on either side.

#include "common/tool_protocol/failures.h"
#include "common/tool_protocol/flags.h"
#include "common/tool_protocol/lines.h"
#include "common/tool_protocol/names.h"
