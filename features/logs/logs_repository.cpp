/*
 * Implements each repository call as one request to the API client under /api/user/dns/logs. The
 * reads turn the reply object into records, and the writes read nothing back.
 */
#include "features/logs/logs_repository.h"

#include "core/network/api_client.h"

#include <QJsonObject>

namespace pelmora {

namespace {
QString logsPath() {
    return QStringLiteral("/api/user/dns/logs");
}
// Yields "/api/user/dns/logs/settings", the path both the settings read and the on/off write use.
QString settingsPath() {
    return logsPath() + QStringLiteral("/settings");
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<LogSettings> ApiLogsRepository::settings() {
    const QString path = settingsPath();
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    LogSettings settings = LogSettings::fromJson(reply);
    co_return settings;
}

QCoro::Task<QList<LogRow>> ApiLogsRepository::rows(int limit, int offset) {
    const QString path = logsPath();
    // For example, rows(100, 0) asks for limit 100 and offset 0, which is the only page the
    // controller requests.
    const QVariantMap query{{QStringLiteral("limit"), limit}, {QStringLiteral("offset"), offset}};
    const QJsonObject reply = co_await m_api.get(path, query);
    // The clock is read once per call, after the reply arrives, so every entry of a page without a
    // readable time gets the same moment.
    QList<LogRow> rows = LogRow::listFromJson(reply, m_clock());
    co_return rows;
}

QCoro::Task<void> ApiLogsRepository::setEnabled(bool on) {
    const QString path = settingsPath();
    const QJsonObject body{{QStringLiteral("enabled"), on}};
    // Nothing is taken from the reply; a refusal surfaces as the awaited call's exception.
    co_await m_api.put(path, body);
}

QCoro::Task<void> ApiLogsRepository::clear() {
    const QString path = logsPath();
    co_await m_api.delete_(path);
}

} // namespace pelmora
