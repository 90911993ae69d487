#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// A file the tool said it created, on a line of its own:
//   temporary: "NAME" (device D, inode I)
// NAME is escaped (\" \\ \n \r \xHH), so any file name fits on the line.
struct Announcement {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// Reads one line; nothing when it is not an announcement.
std::optional<Announcement> parseAnnouncement(std::string_view line);

// Follows the tool's output for the announcement of its temporary file. A run that did not
// succeed may leave that file behind (a stop or a crash gives the tool no time to remove it);
// the engine then removes exactly that file and nothing else.
class AnnouncedFile {
public:
    void feed(const char* bytes, std::size_t count);
    void clear();
    // Removes the announced file, provided it lies in folder and is still the very file the
    // tool created (same device and inode); anything else under that name is left alone.
    void removeFrom(const std::filesystem::path& folder) const;

private:
    void endLine();

    std::string m_line;
    bool m_lineTooLong = false;
    std::optional<Announcement> m_file;
};

} // namespace engine
