#pragma once

#include "features/services/service_mark.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// The monogram's look and ink as the singleton `ServiceMarks`; each goes
/// through the C++ function its tests check.
class ServiceMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ServiceMarks(QObject* parent = nullptr)
        : QObject(parent) {}

    /// The look for an icon key (a text, or undefined) and a name.
    Q_INVOKABLE static pelmora::ServiceMarkLook look(const QVariant& iconKey, const QString& name);
    /// The look's colour.
    Q_INVOKABLE static QColor color(const QVariant& iconKey, const QString& name);
    /// The ink of text or glyph for the look's colour, in the dark or light
    /// theme.
    Q_INVOKABLE static QColor ink(const QVariant& iconKey, const QString& name, bool darkTheme);
};

} // namespace pelmora::qml
