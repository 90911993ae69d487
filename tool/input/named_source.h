#pragma once

#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tool {

// The opened source; the caller owns the context.
struct NamedSource {
    AVFormatContext* context = nullptr;
    // A reader recognised the file by its content, not just by its name: a file that then
    // cannot be read as that container is a damaged one, not something else.
    bool recognised = false;
};

// Opens the source for reading as the one file it names, and nothing else: only readers on
// the tool's list of media formats are used, readers that would open further files on their
// own (subtitle indexes, playlists, lists of files, numbered or wildcard sequences,
// references to media outside the container) are refused, and a name such as "f%d.ppm" is
// that very file. Only local files. Throws ToolError: NotMedia for a file no allowed reader
// takes, Damaged for a recognised container whose header or index is missing or cut.
NamedSource openNamedSource(const std::string& path);

// The reader takes a raw video stream, which stores no times for its pictures.
bool readsRawVideo(const AVInputFormat* reader);

} // namespace tool
