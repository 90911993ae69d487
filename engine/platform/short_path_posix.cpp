/*
 * Gives every path back unchanged, as its own short form.
 */
#include "engine/platform/short_path.h"

namespace engine::platform {

std::string shortPath(const std::string& path) {
    return path;
}

} // namespace engine::platform
