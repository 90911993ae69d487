// Qt's own dialogs speak Chinese once the program has loaded Qt's translations.
#include "main_window/qt_translations.h"
#include "window_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace main_window_test {
namespace {

TEST(QtTranslations, DialogButtonsAndTheFileDialogAreInChinese) {
    application();
    ASSERT_TRUE(main_window::loadQtTranslations());

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    const std::pair<QDialogButtonBox::StandardButton, QString> expected[] = {
        {QDialogButtonBox::Ok, QStringLiteral("确定")},
        {QDialogButtonBox::Cancel, QStringLiteral("取消")},
    };
    for (const auto& [button, text] : expected)
        EXPECT_EQ(buttons.button(button)->text().remove(u'&'), text);

    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove(u'&'), QStringLiteral("确定"));

    // Qt's own open-file dialog: its labels come from the same translations.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList labels;
    for (const QFileDialog::DialogLabel label :
         {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
          QFileDialog::Reject})
        labels << dialog.labelText(label);
    for (const QString& label : labels) {
        EXPECT_FALSE(label.isEmpty());
        bool latinOnly = true;
        for (const QChar c : label)
            latinOnly = latinOnly && c.unicode() < 0x80;
        EXPECT_FALSE(latinOnly) << label.toStdString();
    }
}

// The open dialog's type column: Qt's Chinese catalogue has no words for the kinds of entry
// that are not files ("Folder"), so the window brings its own.
TEST(QtTranslations, TheFileDialogNamesFoldersInChinese) {
    application();
    ASSERT_TRUE(main_window::loadQtTranslations());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("文件夹"));
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QStringLiteral("/"))), QStringLiteral("驱动器"));
}

} // namespace
} // namespace main_window_test
