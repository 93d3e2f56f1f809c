#pragma once

#include "core/storage/preferences.h"

#include <QObject>

namespace pelmora {

/// The theme mode as QML reads it, under upper-case names (the stored
/// enumeration keeps the lower-case names of its stored values).
namespace ThemeModeQmlNs {
Q_NAMESPACE
enum class Mode {
    System = int(ThemeMode::system),
    Light = int(ThemeMode::light),
    Dark = int(ThemeMode::dark),
};
Q_ENUM_NS(Mode)
} // namespace ThemeModeQmlNs
static_assert(int(ThemeModeQmlNs::Mode::Dark) == int(ThemeMode::dark) && int(ThemeMode::dark) == 2,
              "every theme mode has its QML twin");

} // namespace pelmora
