#include "main_window/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>
#include <utility>

namespace main_window {

namespace {

// Words Qt's Chinese catalogue lacks: the open dialog's type column names what is not a file
// through these (files are named by their media type, which the system's database translates).
class FileKindTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static const std::pair<std::string_view, const char16_t*> Texts[] = {
            {"Drive", u"驱动器"},
            {"Folder", u"文件夹"},
            {"Shortcut", u"快捷方式"},
            {"Unknown", u"未知"},
        };
        if (context == nullptr || sourceText == nullptr ||
            std::string_view(context) != "QAbstractFileIconProvider")
            return {};
        for (const auto& [source, text] : Texts)
            if (source == sourceText)
                return QString::fromUtf16(text);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool loadQtTranslations() {
    // The window is Chinese whatever the user's locale is; Qt's texts follow the window.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
    return true;
}

} // namespace main_window
