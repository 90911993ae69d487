/*
 * Maps a std::error_code to a short Chinese text for the window by looking its value up in a fixed
 * table of errno numbers.
 */
#include "main_window/system_error_text.h"

#include <cerrno>
#include <utility>

namespace main_window {

QString systemErrorText(const std::error_code& error) {
    static const std::pair<int, const char16_t*> Texts[] = {
        {EACCES, u"权限不足"},
        {EPERM, u"不允许的操作"},
        {EROFS, u"只读文件系统"},
        {ENOSPC, u"磁盘空间不足"},
        {EDQUOT, u"超出磁盘配额"},
        {ENOENT, u"路径不存在"},
        {ENOTDIR, u"路径中有一项不是文件夹"},
        {EEXIST, u"已有同名的项目"},
        {ENAMETOOLONG, u"路径太长"},
        {ELOOP, u"路径中的链接过多"},
        {EIO, u"输入输出错误"},
    };
    // The table holds errno numbers, so only the generic and system categories consult it; other
    // categories and unlisted values get the numbered text.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        for (const auto& [number, text] : Texts)
            if (error.value() == number)
                return QString::fromUtf16(text);
    return QStringLiteral("系统错误 %1").arg(error.value());
}

} // namespace main_window
