/*
 * Replaces the notifications API with in-memory JSON so the real list controller and unread
 * counter can be pictured in filled, empty and error states. Answers keeps raw JSON items and
 * parses them through the same fromJson paths a service reply takes, counting unread from each
 * item's read flag. The constructor wires a memory token store, session, temporary preferences
 * file, counter and controller, each built over the ones before. goTo swaps the script, signs in,
 * starts the counter and drains posted events.
 */
#include "tools/screenshot/scripted_notifications.h"

#include "core/async/detach.h"
#include "core/network/api_exception.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/qml/notifications_qml_types.h"
#include "platform/secure_store/secure_key_value_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::screenshot {

namespace {
/// One notification `minutesAgo` old, as the service writes it.
QJsonObject notification(qint64 id, const char* type, const char* title, const char* body,
                         bool read, qint64 minutesAgo) {
    // created_at is an ISO UTC string with milliseconds, minutesAgo before now.
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("type"), QString::fromUtf8(type)},
            {QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("body"), QString::fromUtf8(body)},
            {QStringLiteral("read"), read},
            {QStringLiteral("created_at"), at.toString(Qt::ISODateWithMs)}};
}

QJsonArray filledList() {
    // Minutes per day, so 3 * day is 4320 minutes ago and 45 * day is 64800.
    constexpr qint64 day = 24 * 60;
    // Ids run from 5 down to 1, newest to oldest: 1 minute, 42 minutes, 5 hours, 3 days and 45
    // days old.
    return {
        notification(5, "payment", "پرداخت موفق",
                     "پرداخت ۱۲۰٬۰۰۰ تومانی شما انجام شد و کیف پول شارژ شد.", false, 1),
        notification(4, "ticket", "پاسخ پشتیبانی",
                     "کارشناس پشتیبانی به تیکت «کندی در اتصال» پاسخ داد.", false, 42),
        notification(3, "subscription", "اشتراک رو به پایان است",
                     "سه روز تا پایان اشتراک طلایی شما مانده است. برای ادامهٔ "
                     "استفاده، آن را تمدید کنید.",
                     false, 5 * 60),
        notification(2, "security", "ورود از دستگاه تازه", "حساب شما از یک رایانهٔ ویندوزی وارد شد.",
                     true, 3 * day),
        notification(1, "referral", "هدیهٔ دعوت", "دوست شما با کد دعوتتان عضو شد.", true, 45 * day),
    };
}
} // namespace

class ScriptedNotifications::Answers final : public NotificationsRepository {
public:
    QCoro::Task<QList<AppNotification>> list() override {
        // In error the list throws an ApiException built from a default HttpFailure, surfacing to
        // the awaiting controller; unreadCount still answers.
        if (failing)
            throw ApiException::from(HttpFailure{});
        co_return AppNotification::listFromJson(QJsonObject{{QStringLiteral("items"), items}});
    }
    QCoro::Task<UnreadSummary> unreadCount() override {
        // Counts items whose read is false or missing: filled gives 3 (ids 5, 4, 3), empty and
        // error give 0.
        qint64 unread = 0;
        for (const QJsonValue& item : std::as_const(items))
            unread += item[QLatin1String("read")].toBool() ? 0 : 1;
        co_return UnreadSummary::fromJson(QJsonObject{{QStringLiteral("unread"), unread}});
    }
    QCoro::Task<void> markRead(qint64) override { co_return; }
    QCoro::Task<void> markAllRead() override { co_return; }

    QJsonArray items;
    bool failing = false;
};

const QStringList& ScriptedNotifications::places() {
    static const QStringList names{QStringLiteral("filled"), QStringLiteral("empty"),
                                   QStringLiteral("error")};
    return names;
}

ScriptedNotifications::ScriptedNotifications()
    : m_store(std::make_unique<MemorySecureStore>())
    , m_tokens(*m_store)
    , m_session(m_signal, m_tokens)
    , m_preferences(PreferencesFile::open(m_dir.filePath(QStringLiteral("preferences.json"))))
    , m_answers(std::make_unique<Answers>())
    , m_count(*m_answers, m_session, m_foreground, *m_preferences, UnreadCount::Announce())
    , m_controller(*m_answers, m_count, m_session) {}

ScriptedNotifications::~ScriptedNotifications() = default;

void ScriptedNotifications::provide() {
    qml::NotificationsControllerForeign::provide(&m_controller);
    qml::UnreadCountForeign::provide(&m_count);
}

bool ScriptedNotifications::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    // Only filled has items; error keeps the list empty and sets failing.
    m_answers->items = place == QLatin1String("filled") ? filledList() : QJsonArray();
    m_answers->failing = place == QLatin1String("error");
    // Every answer is ready at once; the sequences end once the events they
    // posted have run.
    detach(m_session.acceptTokens(
        TokenPair{QStringLiteral("at-picture"), QStringLiteral("rt-picture")}));
    m_count.start();
    // goTo returns only after this pass, so the count is settled before the picture is taken.
    QCoreApplication::processEvents();
    return true;
}

} // namespace pelmora::screenshot
