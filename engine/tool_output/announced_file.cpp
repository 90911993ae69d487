#include "engine/tool_output/announced_file.h"

#include <charconv>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view Marker = "temporary: \"";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the escaped name up to its closing quote; the rest of the line stays in text.
std::optional<std::string> unescapedName(std::string_view& text) {
    std::string name;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '"')
            return name;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (text.empty())
            return std::nullopt;
        const char escaped = text.front();
        text.remove_prefix(1);
        if (escaped == 'n') {
            name += '\n';
        } else if (escaped == 'r') {
            name += '\r';
        } else if (escaped == '"' || escaped == '\\') {
            name += escaped;
        } else if (escaped == 'x' && text.size() >= 2 && hexValue(text[0]) >= 0 &&
                   hexValue(text[1]) >= 0) {
            name += static_cast<char>(hexValue(text[0]) * 16 + hexValue(text[1]));
            text.remove_prefix(2);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

template <typename Number> bool readNumber(std::string_view& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool skip(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

bool sameFolder(const std::filesystem::path& first, const std::filesystem::path& second) {
    struct stat a {};
    struct stat b {};
    const auto named = [](const std::filesystem::path& folder) {
        return folder.empty() ? std::filesystem::path(".") : folder;
    };
    return ::stat(named(first).c_str(), &a) == 0 && ::stat(named(second).c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::optional<Announcement> parseAnnouncement(std::string_view line) {
    if (!skip(line, Marker))
        return std::nullopt;
    std::optional<std::string> name = unescapedName(line);
    Announcement announcement;
    if (!name || name->empty() || !skip(line, " (device ") ||
        !readNumber(line, announcement.device) || !skip(line, ", inode ") ||
        !readNumber(line, announcement.inode) || line != ")")
        return std::nullopt;
    announcement.path = std::move(*name);
    return announcement;
}

void AnnouncedFile::removeFrom(const std::filesystem::path& folder) const {
    if (!m_file)
        return;
    const std::filesystem::path file(m_file->path);
    struct stat status {};
    if (!sameFolder(file.parent_path(), folder) || ::lstat(file.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_dev != m_file->device ||
        status.st_ino != m_file->inode)
        return;
    ::unlink(file.c_str());
}

bool AnnouncedFile::becameFile(const std::filesystem::path& destination) const {
    struct stat status {};
    return m_file && ::lstat(destination.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_dev == m_file->device && status.st_ino == m_file->inode;
}

void AnnouncedFile::take(const OutputLine& line) {
    // Only the first announcement counts: the tool makes one temporary file per run.
    const OutputLine kept = line.keptTo(MaxLineBytes);
    if (!m_file && kept.ended && !kept.cut)
        m_file = parseAnnouncement(kept.text);
}

} // namespace engine
