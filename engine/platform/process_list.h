#pragma once

#include <string>

namespace engine::platform {

// Kills (SIGKILL) every process whose executable file name ends in name, compared without
// regard to case, and that this user may signal. Others are passed over without notice.
void killProcessesNamed(const std::string& name);

} // namespace engine::platform
