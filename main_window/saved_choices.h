#pragma once

#include "main_window/save_location.h"

#include <QString>

namespace main_window {

// The user's choices kept for the next start in the program's settings file: where results
// go and the preset chosen last.
class SavedChoices {
public:
    explicit SavedChoices(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

    SaveLocation saveLocation() const;
    void setSaveLocation(const SaveLocation& location);

    // The name of the preset chosen last; empty when none was.
    QString preset() const;
    void setPreset(const QString& name);

private:
    QString m_settingsFile;
};

} // namespace main_window
