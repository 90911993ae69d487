#pragma once

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace main_window {

// The folder button's menu of where results go, opened by a right click, the context-menu key
// or Shift+F10 on the button.
class SaveMenu {
public:
    struct Handlers {
        std::function<void()> chooseFolder;   // 更改保存位置…
        std::function<void()> besideSource;   // 保存到源文件所在文件夹
        std::function<void()> restoreDefault; // 恢复默认位置
    };

    SaveMenu(QWidget& button, Handlers handlers);

    QMenu& menu() { return *m_menu; }
    // The entries in their order.
    QAction& chooseFolder() { return *m_chooseFolder; }
    QAction& besideSource() { return *m_besideSource; }
    QAction& restoreDefault() { return *m_restoreDefault; }
    // Opens the menu at a point of the screen.
    void popUp(const QPoint& globalPosition);
    // Marks the entry of the place now in use.
    void showBesideSource(bool inUse);

private:
    void popUpBelow(QWidget& button);

    QMenu* m_menu; // owned by the button's window
    QAction* m_chooseFolder;
    QAction* m_besideSource;
    QAction* m_restoreDefault;
};

} // namespace main_window
