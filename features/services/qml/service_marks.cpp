#include "features/services/qml/service_marks.h"

namespace pelmora::qml {

ServiceMarkLook ServiceMarks::look(const QVariant& iconKey, const QString& name) {
    const bool given = iconKey.isValid() && !iconKey.isNull();
    const std::optional<QString> key =
        given ? std::optional<QString>(iconKey.toString()) : std::nullopt;
    return service_mark::lookFor(key, name);
}

QColor ServiceMarks::color(quint32 argb) {
    return QColor::fromRgba(argb);
}

QColor ServiceMarks::ink(quint32 argb, bool darkTheme) {
    return QColor::fromRgba(service_mark::inkFor(argb, darkTheme));
}

} // namespace pelmora::qml
