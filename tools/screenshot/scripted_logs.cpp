/*
 * Drives the real query-logs controller from scripted answers for the screenshot tool. goTo picks
 * one of the named places, rebuilds the LogSettings and entry list that Answers hands back, then
 * signs the ScriptedSession in. provide must run before QML loads so the controller is registered.
 * finish runs once the screen is drawn and, only for dialog, calls the screen's askClear with the
 * stored row count.
 */
#include "tools/screenshot/scripted_logs.h"

#include "core/async/detach.h"
#include "features/logs/logs_repository.h"
#include "features/logs/qml/logs_qml_types.h"
#include "platform/secure_store/secure_key_value_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace pelmora::screenshot {

namespace {
/// One entry `minutesAgo` old; a negative `ms` leaves the time out.
LogRow entry(const char* domain, LogOutcome outcome, qint64 minutesAgo, qint64 ms) {
    LogRow::Fields fields;
    // Times are relative to now, so each run shows the same ages; minutesAgo 64 subtracts 3840
    // seconds.
    fields.ts = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    fields.domain = QString::fromUtf8(domain);
    fields.outcome = outcome;
    // Only a non-negative time is set, so the entry at 64 minutes with -1 keeps responseTimeMs
    // unset.
    if (ms >= 0)
        fields.responseTimeMs = ms;
    return LogRow(std::move(fields));
}

QList<LogRow> someEntries() {
    // Eight entries, newest first, covering all four outcomes, with one very long domain.
    return {
        entry("www.google.com", LogOutcome::cached, 1, 3),
        entry("doubleclick.net", LogOutcome::blocked, 2, 1),
        entry("open.spotify.com", LogOutcome::proxied, 4, 86),
        entry("api.telegram.org", LogOutcome::proxied, 9, 142),
        entry("very-long-subdomain-for-analytics.tracking.example-company.com", LogOutcome::blocked,
              15, 2),
        entry("www.digikala.com", LogOutcome::direct, 31, 24),
        entry("update.microsoft.com", LogOutcome::direct, 64, -1),
        entry("cdn.aparat.com", LogOutcome::cached, 125, 4),
    };
}

} // namespace

class ScriptedLogs::Answers final : public LogsRepository {
public:
    QCoro::Task<LogSettings> settings() override { co_return current; }
    // Returns at most limit entries from the front; the second int is ignored, so every request
    // starts at the first entry.
    QCoro::Task<QList<LogRow>> rows(int limit, int) override { co_return entries.mid(0, limit); }
    QCoro::Task<void> setEnabled(bool) override { co_return; }
    QCoro::Task<void> clear() override { co_return; }

    LogSettings current;
    QList<LogRow> entries;
};

const QStringList& ScriptedLogs::places() {
    static const QStringList names{QStringLiteral("rows"), QStringLiteral("off"),
                                   QStringLiteral("empty"), QStringLiteral("locked"),
                                   QStringLiteral("dialog")};
    return names;
}

ScriptedLogs::ScriptedLogs()
    : m_answers(std::make_unique<Answers>())
    , m_controller(*m_answers, m_signedIn.session) {}

ScriptedLogs::~ScriptedLogs() = default;

void ScriptedLogs::provide() {
    qml::QueryLogsControllerForeign::provide(&m_controller);
}

bool ScriptedLogs::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    // rows and dialog get identical data here; they differ only in finish.
    const bool filled = place == QLatin1String("rows") || place == QLatin1String("dialog");
    LogSettings::Fields fields;
    fields.allowed = place != QLatin1String("locked");
    fields.planName = place == QLatin1String("locked") ? QString() : QStringLiteral("طلایی");
    // Retention is 30 for empty, rows and dialog, and 0 for off and locked.
    fields.retentionDays = place == QLatin1String("empty") || filled ? 30 : 0;
    fields.enabled = place == QLatin1String("empty") || filled;
    fields.storedRows = filled ? 250 : 0;
    m_answers->current = LogSettings(std::move(fields));
    m_answers->entries = filled ? someEntries() : QList<LogRow>();
    // Sign-in comes after the answers are replaced, so anything reading them on sign-in sees this
    // place.
    m_signedIn.signIn();
    return true;
}

bool ScriptedLogs::finish(QQmlEngine& engine, QQuickWindow& window) const {
    if (m_place != QLatin1String("dialog"))
        return true;
    // Searches the drawn item tree by object name; without the screen finish reports false.
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("logsScreen"));
    if (!shown)
        return false;
    QJSValue screen = engine.toScriptValue(shown);
    const qint64 stored = m_answers->current.storedRows();
    const QJSValue asked = screen.property(QStringLiteral("askClear"))
                               .callWithInstance(screen, {QJSValue(double(stored))});
    return !asked.isError();
}

} // namespace pelmora::screenshot
