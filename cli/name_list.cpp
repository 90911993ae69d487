#include "cli/name_list.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

QByteArrayList namesInList(const QByteArray& content, bool nulSeparated) {
    QByteArrayList names = content.split(nulSeparated ? '\0' : '\n');
    names.removeAll(QByteArray());
    return names;
}

std::optional<QByteArray> readList(const QByteArray& path) {
    QFile file;
    // The name goes to open() as it is: QFile would decode it.
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 ||
        !file.open(fd, QIODevice::ReadOnly,
                   path == "-" ? QFileDevice::DontCloseHandle : QFileDevice::AutoCloseHandle)) {
        if (fd >= 0 && path != "-")
            ::close(fd);
        return std::nullopt;
    }
    QByteArray content;
    // A pipe's size is unknown: read until its end.
    while (true) {
        const QByteArray piece = file.read(1 << 16);
        if (piece.isEmpty())
            break;
        content += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

} // namespace cli
