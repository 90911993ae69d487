#pragma once

#include "presets/preset_table.h"

#include <QString>
#include <QStringList>

namespace cli {

// A preset the mapping accepts (the listed ones and "Custom Format"), whatever the case of
// the given name; nullptr when there is none.
const presets::Preset* presetNamed(const QString& name);

// Accepted names that look like the given one, closest first: the names that contain it or
// that it contains, and those a few typing slips away. Empty when nothing is close.
QStringList closePresetNames(const QString& name);

} // namespace cli
