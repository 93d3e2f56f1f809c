#pragma once

#include "features/connection/engine_state.h"

#include <QString>

namespace pelmora {

/// What the tray shows for one engine state: the icon's picture, its hover
/// text, and the first menu item (connect, disconnect or retry), greyed out
/// while a connection is being made or taken down. Immutable; two views are
/// equal when all four fields are.
class TrayView {
public:
    /// The asset paths of the three pictures, relative to the program's
    /// resources (":/" + path).
    static inline const QString kConnectedIcon = QStringLiteral("assets/tray/tray_connected.ico");
    static inline const QString kFailedIcon = QStringLiteral("assets/tray/tray_failed.ico");
    static inline const QString kOffIcon = QStringLiteral("assets/tray/tray_off.ico");

    TrayView(QString icon, QString tooltip, QString toggleLabel, bool toggleEnabled)
        : m_icon(std::move(icon))
        , m_tooltip(std::move(tooltip))
        , m_toggleLabel(std::move(toggleLabel))
        , m_toggleEnabled(toggleEnabled) {}

    /// The view of `state`, decided by its phase alone, and while connected
    /// by its resolver host (counters, latency and notices change nothing).
    static TrayView of(const EngineState& state);

    const QString& icon() const { return m_icon; }
    const QString& tooltip() const { return m_tooltip; }
    const QString& toggleLabel() const { return m_toggleLabel; }
    bool toggleEnabled() const { return m_toggleEnabled; }

    friend bool operator==(const TrayView&, const TrayView&) = default;

private:
    QString m_icon;
    QString m_tooltip;
    QString m_toggleLabel;
    bool m_toggleEnabled;
};

} // namespace pelmora
