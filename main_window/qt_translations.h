#pragma once

namespace main_window {

// Qt's own texts (the open-file dialog, message-box buttons) in Chinese like the rest of the
// window: installs Qt's zh_CN translations from Qt's translations folder into the running
// application. False when they are not installed; Qt's texts then stay English.
bool loadQtTranslations();

} // namespace main_window
