#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// What the home screen derives from records of other features, as the
/// singleton `HomeFormat`; each goes through the C++ function its tests
/// check.
class HomeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HomeFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    /// The identity strip (IdentityStrip) for the registrar's state record.
    Q_INVOKABLE static QVariant identityStrip(const QVariant& registrarState);
    /// Whether the strip shows, given the connection and the registrar's state.
    Q_INVOKABLE static bool identityStripShown(bool connected, const QVariant& registrarState);
};

} // namespace pelmora::qml
