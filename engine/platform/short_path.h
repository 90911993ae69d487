#pragma once

#include <string>

namespace engine::platform {

// The short form of a path. POSIX file systems have no 8.3 names: the path is its own
// short form.
std::string shortPath(const std::string& path);

} // namespace engine::platform
