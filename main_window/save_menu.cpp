#include "main_window/save_menu.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace main_window {

// The menu belongs to the window: a child of the button would be disabled with it.
SaveMenu::SaveMenu(QWidget& button, Handlers handlers) : m_menu(new QMenu(button.window())) {
    m_chooseFolder = m_menu->addAction(QStringLiteral("更改保存位置…"));
    m_besideSource = m_menu->addAction(QStringLiteral("保存到源文件所在文件夹"));
    m_besideSource->setCheckable(true);
    m_restoreDefault = m_menu->addAction(QStringLiteral("恢复默认位置"));
    QObject::connect(m_chooseFolder, &QAction::triggered, &button,
                     [run = std::move(handlers.chooseFolder)] { run(); });
    QObject::connect(m_besideSource, &QAction::triggered, &button,
                     [run = std::move(handlers.besideSource)] { run(); });
    QObject::connect(m_restoreDefault, &QAction::triggered, &button,
                     [run = std::move(handlers.restoreDefault)] { run(); });

    // A right click and the context-menu key open it where they point; Shift+F10, the other key
    // for a context menu, below the button.
    button.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&button, &QWidget::customContextMenuRequested, m_menu,
                     [this, &button](const QPoint& at) { m_menu->popup(button.mapToGlobal(at)); });
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &button);
    shiftF10->setContext(Qt::WidgetShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, m_menu,
                     [this, &button] { popUpBelow(button); });
}

void SaveMenu::showBesideSource(bool inUse) {
    m_besideSource->setChecked(inUse);
}

void SaveMenu::popUp(const QPoint& globalPosition) {
    m_menu->popup(globalPosition);
}

void SaveMenu::popUpBelow(QWidget& button) {
    popUp(button.mapToGlobal(QPoint(0, button.height())));
}

} // namespace main_window
