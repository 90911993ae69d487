/*
 * Reads and writes the save location and the last preset in an INI settings file. Each call opens
 * the file anew, so nothing is cached between calls. A location is stored as a kind word plus, for
 * a chosen folder only, the folder itself.
 */
#include "main_window/saved_choices.h"

#include <QSettings>

namespace main_window {
namespace {

const QString LocationKey = QStringLiteral("Output/Location");
const QString FolderKey = QStringLiteral("Output/Folder");
const QString PresetKey = QStringLiteral("Convert/Preset");

// The words the settings file keeps for each kind of location.
struct KindWord {
    SaveKind kind;
    const char* word;
};
// One table serves both directions: saveLocation finds the kind by its word, setSaveLocation the
// word by its kind.
constexpr KindWord KindWords[] = {{SaveKind::Default, "default"},
                                  {SaveKind::Chosen, "chosen"},
                                  {SaveKind::BesideSource, "source"}};

} // namespace

SaveLocation SavedChoices::saveLocation() const {
    const QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QString word = settings.value(LocationKey).toString();
    for (const KindWord& kind : KindWords) {
        if (word != QLatin1String(kind.word))
            continue;
        SaveLocation location{kind.kind, {}};
        if (kind.kind == SaveKind::Chosen) {
            location.folder = settings.value(FolderKey).toString();
            // A chosen location without its folder is no choice.
            if (location.folder.isEmpty())
                return {};
        }
        return location;
    }
    // A missing key or an unknown word reads as the default location.
    return {};
}

void SavedChoices::setSaveLocation(const SaveLocation& location) {
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    for (const KindWord& kind : KindWords)
        if (kind.kind == location.kind)
            settings.setValue(LocationKey, QLatin1String(kind.word));
    // Only a chosen location keeps a folder key; every other kind removes it, so an old folder is
    // not left behind.
    if (location.kind == SaveKind::Chosen)
        settings.setValue(FolderKey, location.folder);
    else
        settings.remove(FolderKey);
}

QString SavedChoices::preset() const {
    return QSettings(m_settingsFile, QSettings::IniFormat).value(PresetKey).toString();
}

void SavedChoices::setPreset(const QString& name) {
    QSettings(m_settingsFile, QSettings::IniFormat).setValue(PresetKey, name);
}

} // namespace main_window
