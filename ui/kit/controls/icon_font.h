#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The icon font of the kit, Material Symbols Rounded (outline, weight 400),
/// bundled inside the module. QML reads it as the singleton `IconFont`;
/// `VIcon` draws a glyph by its ligature name ("chevron_left") in `family`.
/// The font is registered once per process, the first time it is asked for.
class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(bool loaded READ loaded CONSTANT)
public:
    explicit IconFont(QObject* parent = nullptr);

    /// Registers the bundled font with the application's font database (on
    /// the first call only) and gives its family, empty if it did not load.
    static QString ensureLoaded();

    QString family() const { return m_family; }
    bool loaded() const { return !m_family.isEmpty(); }

private:
    QString m_family;
};

} // namespace pelmora
