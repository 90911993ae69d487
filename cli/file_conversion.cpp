#include "cli/file_conversion.h"

#include <QFile>

namespace cli {

FileConversion::FileConversion(const QString& programFolder, std::function<void()> onTick,
                               std::function<void()> onEnd)
    : m_engine(*this, m_timer, QFile::encodeName(programFolder).toStdString()),
      m_onTick(std::move(onTick)), m_onEnd(std::move(onEnd)) {}

bool FileConversion::start(const presets::Preset& preset, const QString& source,
                           const QString& destination, bool overwrite, QString& failure) {
    m_startFailure.clear();
    m_engine.applySettings(presets::settingsOf(preset));
    m_engine.SourceFile(QFile::encodeName(source).toStdString());
    m_engine.DestFile(QFile::encodeName(destination).toStdString());
    m_engine.ConvertMedia(overwrite ? common::VbTrue : common::VbFalse);
    if (m_engine.running())
        return true;
    failure = m_startFailure;
    return false;
}

void FileConversion::Converting() {
    m_onTick();
}

void FileConversion::Complete() {
    m_onEnd();
}

void FileConversion::ErrorEvent(std::string& ErrorMessage) {
    m_startFailure = QString::fromStdString(ErrorMessage);
}

} // namespace cli
