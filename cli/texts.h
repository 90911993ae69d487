#pragma once

#include <QCoreApplication>
#include <QString>

namespace cli {

// brevox-convert's texts are written in English and shown in the user's language through Qt's
// translation system; the translations are in translations/*.ts, all in this one context.
inline QString text(const char* source) {
    return QCoreApplication::translate("brevox-convert", source);
}

} // namespace cli
