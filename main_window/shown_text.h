#pragma once

#include "common/shown_name.h"

#include <QString>

namespace main_window {

// `text` as the window shows a file name: control characters written \xNN, so a name can
// neither break a line of a message nor hide what it is.
inline QString shownText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return QString::fromStdString(common::shownName(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

} // namespace main_window
