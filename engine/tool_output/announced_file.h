#pragma once

#include "common/tool_protocol.h"
#include "engine/tool_output/line_splitter.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace engine {

// Follows the tool's output for the announcement of its temporary file. A run that did not
// succeed may leave that file behind (a stop or a crash gives the tool no time to remove it);
// the engine then removes exactly that file and nothing else.
class AnnouncedFile {
public:
    // Room for the longest path the system allows, every byte escaped.
    static constexpr std::size_t MaxLineBytes = 4 * 4096 + 64;

    // A line of the tool's output. Only a whole line is read: one longer than the bound, or
    // left unfinished when the output ended, announces nothing.
    void take(const OutputLine& line);
    void clear() { m_file.reset(); }
    // Removes the announced file, provided it lies in folder and is still the very file the
    // tool created (same device and inode); anything else under that name is left alone.
    void removeFrom(const std::filesystem::path& folder) const;
    // True when the announced file now stands under destination (same device and inode): the
    // tool renamed it there, whatever ended the tool afterwards.
    bool becameFile(const std::filesystem::path& destination) const;

private:
    std::optional<common::tool_protocol::TemporaryFile> m_file;
};

} // namespace engine
