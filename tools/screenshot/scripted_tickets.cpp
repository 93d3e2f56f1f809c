/*
 * Serves the support screens from a scripted tickets repository whose inbox and thread replies are
 * plain JSON fields, plus a flag that makes every fetch fail. goTo rewrites those fields for a
 * place, and the inbox and thread controllers read them whenever they fetch. Creating, replying
 * and closing always throw. All timestamps are computed relative to the current time. After the
 * window is drawn, finish opens and fills the compose sheet for the "compose" place only.
 */
#include "tools/screenshot/scripted_tickets.h"

#include "core/network/api_exception.h"
#include "features/tickets/qml/tickets_qml_types.h"
#include "features/tickets/tickets_repository.h"

#include <QDateTime>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>

namespace pelmora::screenshot {

namespace {
/// An ISO date-time `minutes` before now.
QString minutesAgo(qint64 minutes) {
    // Subtracts 60 seconds per minute in UTC. For example, 59 gives a time 3540 seconds ago.
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODate);
}

// status and department are UTF-8 C strings. unread defaults to false.
QJsonObject ticket(qint64 id, const QString& subject, const char* status, const char* department,
                   qint64 minutes, bool unread = false) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("status"), QString::fromUtf8(status)},
            {QStringLiteral("department"), QString::fromUtf8(department)},
            {QStringLiteral("unread"), unread},
            {QStringLiteral("last_message_at"), minutesAgo(minutes)}};
}

// fromUser chooses "user" or "staff" as the sender type. attachments defaults to an empty array.
QJsonObject message(qint64 id, const QString& body, bool fromUser, const QString& name,
                    qint64 minutes, const QJsonArray& attachments = {}) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("body"), body},
            {QStringLiteral("sender_type"),
             fromUser ? QStringLiteral("user") : QStringLiteral("staff")},
            {QStringLiteral("sender_name"), name},
            {QStringLiteral("created_at"), minutesAgo(minutes)},
            {QStringLiteral("attachments"), attachments}};
}
} // namespace

class ScriptedTickets::Answers final : public TicketsRepository {
public:
    // This single offline ApiException stands for both an unscripted call and the "failed" place.
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    // The throw happens inside the coroutine, so the fetch fails through its task.
    QCoro::Task<TicketInbox> inbox() override {
        if (failing)
            unused();
        co_return TicketInbox::fromJson(inboxReply);
    }
    // These three throw on every call, so a picture can show the compose sheet but can never send
    // anything.
    QCoro::Task<qint64> create(TicketDraft) override { unused(); }
    QCoro::Task<TicketThread> thread(qint64) override {
        if (failing)
            unused();
        co_return TicketThread::fromJson(threadReply);
    }
    QCoro::Task<void> reply(qint64, QString) override { unused(); }
    QCoro::Task<void> close(qint64) override { unused(); }

    // These are read fresh at each fetch, so goTo has to set them before the controllers fetch.
    QJsonObject inboxReply;
    QJsonObject threadReply;
    bool failing = false;
};

const QStringList& ScriptedTickets::places() {
    static const QStringList names{QStringLiteral("list"),   QStringLiteral("needs"),
                                   QStringLiteral("empty"),  QStringLiteral("compose"),
                                   QStringLiteral("thread"), QStringLiteral("closed"),
                                   QStringLiteral("failed")};
    return names;
}

ScriptedTickets::ScriptedTickets()
    : m_answers(std::make_unique<Answers>())
    , m_inbox(*m_answers, m_signedIn.session)
    , m_threads(*m_answers, m_inbox, m_signedIn.session) {}

ScriptedTickets::~ScriptedTickets() = default;

void ScriptedTickets::provide() {
    qml::TicketsControllerForeign::provide(&m_inbox);
    qml::TicketThreadsForeign::provide(&m_threads);
}

bool ScriptedTickets::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    Answers& answers = *m_answers;
    // Only "failed" sets failing. The replies below are still built, so a later place can clear
    // the flag.
    answers.failing = place == QLatin1String("failed");

    QJsonArray items;
    // Builds four tickets, one per status. From newest to oldest they are 59 minutes, 5 hours, 25
    // hours and 9 days old. Only ticket 7, which is answered, is unread.
    if (place != QLatin1String("empty")) {
        items.append(ticket(
            7,
            QStringLiteral("سایت بانک با اتصال پلمورا باز نمی‌شود"),
            "answered", "technical", 59, true));
        items.append(ticket(6, QStringLiteral("پرداخت انجام شد ولی اشتراک فعال نشد"), "pending",
                            "billing", 5 * 60));
        items.append(ticket(5, QStringLiteral("پیشنهاد سرویس تازه"), "open", "general", 25 * 60));
        items.append(
            ticket(4, QStringLiteral("قطعی کوتاه دیروز"), "closed", "report", 9 * 24 * 60));
    }
    QJsonObject support{{QStringLiteral("may_open_ticket"), true},
                        {QStringLiteral("sla_hours"), 24},
                        {QStringLiteral("open_threads"), 3}};
    // "needs" replaces the support block entirely. It drops sla_hours and forbids opening a ticket
    // while keeping three open threads.
    if (place == QLatin1String("needs"))
        support = QJsonObject{{QStringLiteral("may_open_ticket"), false},
                              {QStringLiteral("open_threads"), 3}};
    answers.inboxReply =
        QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("support"), support}};

    // "closed" changes only the status of ticket 7 in the thread reply. The messages stay the
    // same.
    const bool closed = place == QLatin1String("closed");
    // The messages are 180, 120, 90 and 59 minutes old, alternating user and staff. Only the first
    // one carries an attachment, of 48213 bytes. Only the first staff message gives a sender name.
    QJsonArray messages{
        message(
            1,
            QStringLiteral(
                "سلام. از دیروز سایت بانک وقتی پلمورا وصل است باز نمی‌شود. "
                "بدون اتصال درست است."),
            true, QString(), 180,
            QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                   {QStringLiteral("file_name"), QStringLiteral("bank-error.png")},
                                   {QStringLiteral("file_size"), 48213},
                                   {QStringLiteral("mime_type"), QStringLiteral("image/png")}}}),
        message(2,
                QStringLiteral("سلام، ممنون از گزارش. لطفاً یک بار اتصال را قطع و وصل کنید و "
                               "نتیجه را بگویید."),
                false, QStringLiteral("مریم از پشتیبانی"), 120),
        message(3, QStringLiteral("انجام دادم، هنوز باز نمی‌شود."), true,
                QString(), 90),
        message(4, QStringLiteral("مشکل از سمت ما بود و برطرف شد. دوباره امتحان کنید."), false,
                QString(), 59)};
    // The thread header repeats ticket 7 from the inbox with the same age, so the list and the
    // thread agree.
    answers.threadReply = QJsonObject{
        {QStringLiteral("ticket"),
         ticket(7,
                QStringLiteral(
                    "سایت بانک با اتصال پلمورا باز نمی‌شود"),
                closed ? "closed" : "answered", "technical", 59)},
        {QStringLiteral("messages"), messages}};
    return true;
}

// Must run after the list has been drawn in window. For any place other than "compose" it does
// nothing and reports success.
bool ScriptedTickets::finish(QQmlEngine& engine, QQuickWindow& window) const {
    if (m_place != QLatin1String("compose"))
        return true;
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("ticketsScreen"));
    if (!shown)
        return false;
    // Reaches the screen's QML sheet property through the engine and converts the C++ draft to a
    // script value so that compose can take it.
    QJSValue sheet = engine.toScriptValue(shown).property(QStringLiteral("sheet"));
    const QJSValue draft = engine.toScriptValue(TicketDraft(
        QStringLiteral("کندی سایت‌ها در شب"), QStringLiteral("technical"),
        QStringLiteral(
            "از ساعت ۱۰ شب به بعد بیشتر سایت‌ها دیر باز می‌شوند.")));
    const QJSValue opened =
        sheet.property(QStringLiteral("compose")).callWithInstance(sheet, {draft});
    // Only a script error from the call counts as failure.
    return !opened.isError();
}

} // namespace pelmora::screenshot
