/*
 * Exposes service_mark's look and ink to QML, turning the icon key from a QVariant into an
 * optional text first.
 */
#include "features/services/qml/service_marks.h"

namespace pelmora::qml {

ServiceMarkLook ServiceMarks::look(const QVariant& iconKey, const QString& name) {
    // Undefined or null from QML becomes no key, so the look falls back to the name's hash colour
    // and initials.
    const bool given = iconKey.isValid() && !iconKey.isNull();
    const std::optional<QString> key =
        given ? std::optional<QString>(iconKey.toString()) : std::nullopt;
    return service_mark::lookFor(key, name);
}

QColor ServiceMarks::color(const QVariant& iconKey, const QString& name) {
    return QColor::fromRgba(look(iconKey, name).color());
}

QColor ServiceMarks::ink(const QVariant& iconKey, const QString& name, bool darkTheme) {
    return QColor::fromRgba(service_mark::inkFor(look(iconKey, name).color(), darkTheme));
}

} // namespace pelmora::qml
