#pragma once

#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QVariantList>

namespace pelmora {

/// What the history screen shows: the settings, and the latest entries in
/// the order the service sent them (empty when they were not fetched:
/// recording off or nothing stored). Immutable.
class LogsView {
    Q_GADGET
    Q_PROPERTY(pelmora::LogSettings settings READ settings CONSTANT FINAL)
    Q_PROPERTY(QVariantList rows READ qmlRows CONSTANT FINAL)
public:
    LogsView() = default;
    LogsView(LogSettings settings, QList<LogRow> rows)
        : m_settings(std::move(settings))
        , m_rows(std::move(rows)) {}

    const LogSettings& settings() const { return m_settings; }
    const QList<LogRow>& rows() const { return m_rows; }
    /// The entries for QML: a list of LogRow.
    QVariantList qmlRows() const;

    friend bool operator==(const LogsView&, const LogsView&) = default;

private:
    LogSettings m_settings;
    QList<LogRow> m_rows;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::LogsView)
