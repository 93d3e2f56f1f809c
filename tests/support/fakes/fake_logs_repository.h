#pragma once

#include "core/network/api_exception.h"
#include "features/logs/logs_repository.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace pelmora::test {

/// The query-logs API without a service: every call recorded as
/// "<call> <arguments…>" ("settings", "rows 100 0", "setEnabled true",
/// "clear"), answered from the replies below through the real readers (so
/// a test hands it replies as the service would send them), read at the
/// fixed moment `now`, the next call of a kind failed on request, and calls
/// held until `release()` while `hold` is set.
class FakeLogsRepository final : public QObject, public LogsRepository {
    Q_OBJECT
public:
    /// A settings reply as the service sends one.
    static QJsonObject settingsReply(bool enabled, qint64 storedRows, bool allowed = true,
                                     qint64 retentionDays = 30,
                                     const QString& planName = QStringLiteral("طلایی")) {
        return {{QStringLiteral("allowed"), allowed},
                {QStringLiteral("plan_name"), planName},
                {QStringLiteral("retention_days"), retentionDays},
                {QStringLiteral("enabled"), enabled},
                {QStringLiteral("stored_rows"), storedRows},
                {QStringLiteral("oldest"), QStringLiteral("2024-05-01T08:00:00Z")}};
    }
    /// One entry as the service sends it; a negative `ms` leaves the
    /// response time out.
    static QJsonObject row(const QString& domain, const QString& type,
                           const QString& ts = QStringLiteral("2024-05-02T06:35:00Z"),
                           qint64 ms = 12) {
        QJsonObject entry{{QStringLiteral("id"), 1},
                          {QStringLiteral("ts"), ts},
                          {QStringLiteral("domain"), domain},
                          {QStringLiteral("query_type"), QStringLiteral("A")},
                          {QStringLiteral("response_type"), type},
                          {QStringLiteral("reason"), QString()}};
        if (ms >= 0)
            entry.insert(QStringLiteral("response_time_ms"), ms);
        return entry;
    }
    /// A refusal as the service words it, with `status`.
    static ApiException refusal(int status, const QString& message = QStringLiteral("نه")) {
        return ApiException::fromReply(
            status, QJsonDocument(QJsonObject{{QStringLiteral("detail"),
                                               QJsonObject{{QStringLiteral("message"), message}}}})
                        .toJson());
    }

    QCoro::Task<LogSettings> settings() override {
        co_await enter(QStringLiteral("settings"), failSettings);
        co_return LogSettings::fromJson(settingsJson);
    }
    QCoro::Task<QList<LogRow>> rows(int limit, int offset) override {
        co_await enter(QStringLiteral("rows %1 %2").arg(limit).arg(offset), failRows);
        co_return LogRow::listFromJson(QJsonObject{{QStringLiteral("rows"), rowsJson},
                                                   {QStringLiteral("total"), rowsJson.size()}},
                                       now);
    }
    QCoro::Task<void> setEnabled(bool on) override {
        co_await enter(QStringLiteral("setEnabled %1")
                           .arg(on ? QStringLiteral("true") : QStringLiteral("false")),
                       failSetEnabled);
        settingsJson.insert(QStringLiteral("enabled"), on);
    }
    QCoro::Task<void> clear() override {
        co_await enter(QStringLiteral("clear"), failClear);
        settingsJson.insert(QStringLiteral("stored_rows"), 0);
        rowsJson = {};
    }

    /// Lets every held call go on (on the next turn of the event loop).
    void release() { Q_EMIT released(); }

    QStringList calls;
    /// While set, calls wait for `release()`.
    bool hold = false;
    /// The settings reply.
    QJsonObject settingsJson = settingsReply(false, 0);
    /// The list reply's `rows`.
    QJsonArray rowsJson;
    /// The moment replies are read at.
    QDateTime now = QDateTime(QDate(2024, 5, 2), QTime(7, 0), QTimeZone::utc());
    /// The next call of each kind fails with this error.
    std::optional<ApiException> failSettings;
    std::optional<ApiException> failRows;
    std::optional<ApiException> failSetEnabled;
    std::optional<ApiException> failClear;

Q_SIGNALS:
    void released();

private:
    QCoro::Task<void> enter(QString call, std::optional<ApiException>& failure) {
        calls << call;
        if (hold)
            co_await qCoro(this, &FakeLogsRepository::released);
        if (failure) {
            const ApiException error = *failure;
            failure.reset();
            throw error;
        }
    }
};

} // namespace pelmora::test
