#pragma once

#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tool {

// Opens the source for reading as the one file it names, and nothing else: readers that
// would open further files on their own (playlists, lists of files, numbered or wildcard
// sequences, references to media outside the container) are refused, and a name such as
// "f%d.ppm" is that very file. Only local files. Returns the opened context; throws ToolError.
AVFormatContext* openNamedSource(const std::string& path);

} // namespace tool
