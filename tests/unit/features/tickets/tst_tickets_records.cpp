// The tickets' records as the service sends them (defaults, the support
// block's strict true, the thread's two shapes, unreadable values), and how
// they are written: status labels and tones, departments, ages, times, the
// list's needs-plan and empty rules and the bubbles' senders.
#include "core/network/api_exception.h"
#include "features/tickets/ticket_draft.h"
#include "features/tickets/ticket_format.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/ticket_summary.h"
#include "features/tickets/ticket_thread.h"
#include "tests/support/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace pelmora;

namespace {
// Decodes the UTF-8 bytes of a narrow literal into a QString, so the Persian texts in the rows
// survive.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Parses the reply text with the test helper into the object the readers take.
QJsonObject obj(const QString& text) {
    return test::jsonObject(text.toUtf8());
}
} // namespace

// Reads records straight from JSON text and checks the formatters, with no controller or network
// involved.
class TstTicketsRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only a JSON true opens tickets: the text "true" and the number 1 read as false, a missing or
    // non-object support block gives the defaults, the message is trimmed, and sla_hours 24.7
    // counts as present.
    void support_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("mayOpen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("openThreads");
        QTest::addColumn<bool>("hasSla");

        QTest::newRow("no support block")
            << s("{\"items\":[]}") << false << QString() << 0LL << false;
        QTest::newRow("support not an object")
            << s("{\"support\":[true]}") << false << QString() << 0LL << false;
        QTest::newRow("the text true is not true")
            << s("{\"support\":{\"may_open_ticket\":\"true\"}}") << false << QString() << 0LL
            << false;
        QTest::newRow("the number 1 is not true")
            << s("{\"support\":{\"may_open_ticket\":1}}") << false << QString() << 0LL << false;
        QTest::newRow("paid") << s("{\"support\":{\"may_open_ticket\":true,\"sla_hours\":24.7,"
                                   "\"open_threads\":2}}")
                              << true << QString() << 2LL << true;
        QTest::newRow("refused with a reason")
            << s("{\"support\":{\"may_open_ticket\":false,\"message\":\" فقط اشتراک طلایی \"}}")
            << false << s("فقط اشتراک طلایی") << 0LL << false;
    }
    void support() {
        QFETCH(QString, reply);
        QFETCH(bool, mayOpen);
        QFETCH(QString, message);
        QFETCH(qint64, openThreads);
        QFETCH(bool, hasSla);
        const TicketInbox inbox = TicketInbox::fromJson(obj(reply));
        QCOMPARE(inbox.support.mayOpenTicket(), mayOpen);
        QCOMPARE(inbox.support.message(), message);
        QCOMPARE(inbox.support.openThreads(), openThreads);
        QCOMPARE(inbox.support.slaHours().has_value(), hasSla);
    }

    // Of five entries only the three objects are kept, in the order sent: 7 and null are dropped
    // while {} still reads, with id 0, an empty subject, status open and department general.
    void summariesKeepServerOrderAndDefaults() {
        const TicketInbox inbox = TicketInbox::fromJson(
            obj(s("{\"items\":[{\"id\":9,\"subject\":\"الف\",\"status\":\"answered\","
                  "\"department\":\"billing\",\"unread\":true,"
                  "\"last_message_at\":\"2026-12-15T10:00:00Z\"},"
                  "7, null, {}, {\"id\":3,\"unread\":\"true\",\"last_message_at\":\"دیروز\","
                  "\"priority\":\"high\"}]}")));
        QCOMPARE(inbox.items.size(), 3);
        const TicketSummary& first = inbox.items.at(0);
        QCOMPARE(first.id(), 9);
        QCOMPARE(first.status(), s("answered"));
        QCOMPARE(first.department(), s("billing"));
        QVERIFY(first.unread());
        // The trailing Z makes the time UTC, so it is compared after toUTC.
        QCOMPARE(first.lastMessageAt()->toUTC(),
                 QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC));
        const TicketSummary& empty = inbox.items.at(1);
        QCOMPARE(empty.id(), 0);
        QCOMPARE(empty.subject(), QString());
        QCOMPARE(empty.status(), s("open"));
        QCOMPARE(empty.department(), s("general"));
        QVERIFY(!empty.isClosed());
        // unread as the text "true" is not true, and a time that does not parse leaves
        // lastMessageAt empty rather than failing the read.
        const TicketSummary& last = inbox.items.at(2);
        QVERIFY(!last.unread());
        QVERIFY(!last.lastMessageAt().has_value());
    }

    // Unlike entries that are not objects, which are skipped, a member of the wrong type fails the
    // whole read.
    void unreadableValuesFailTheRead_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("subject a number") << s("{\"items\":[{\"id\":1,\"subject\":5}]}");
        QTest::newRow("priority an object") << s("{\"items\":[{\"id\":1,\"priority\":{}}]}");
        QTest::newRow("items an object") << s("{\"items\":{}}");
        QTest::newRow("attachment size a text")
            << s("{\"messages\":[{\"id\":1,\"attachments\":[{\"file_size\":\"big\"}]}]}");
    }
    void unreadableValuesFailTheRead() {
        QFETCH(QString, reply);
        const QJsonObject object = obj(reply);
        QVERIFY(test::failsUnreadable([&] {
            // A reply with a messages member is read as a thread, any other as an inbox.
            if (object.contains(QStringLiteral("messages")))
                TicketThread::fromJson(object);
            else
                TicketInbox::fromJson(object);
        }));
    }

    // The ticket is read from the ticket member when it is an object, otherwise from the top
    // level; the third row has no messages member and still reads.
    void threadReadsTheTicketMemberOrTheTopLevel_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("ticket member")
            << s("{\"ticket\":{\"id\":4,\"subject\":\"کندی\",\"status\":\"closed\"},"
                 "\"messages\":[]}");
        QTest::newRow("top level")
            << s("{\"id\":4,\"subject\":\"کندی\",\"status\":\"closed\",\"messages\":[]}");
        QTest::newRow("ticket not an object")
            << s("{\"ticket\":\"x\",\"id\":4,\"subject\":\"کندی\",\"status\":\"closed\"}");
    }
    void threadReadsTheTicketMemberOrTheTopLevel() {
        QFETCH(QString, reply);
        const TicketThread thread = TicketThread::fromJson(obj(reply));
        QCOMPARE(thread.ticket.id(), 4);
        QCOMPARE(thread.ticket.subject(), s("کندی"));
        QVERIFY(thread.ticket.isClosed());
    }

    // The string entry among the messages and the "x" among the attachments are dropped, leaving
    // four messages and one attachment name.
    void messagesAndBubbles() {
        const TicketThread thread = TicketThread::fromJson(obj(
            s("{\"ticket\":{\"id\":4},\"messages\":["
              "{\"id\":1,\"body\":\"سلام\",\"sender_type\":\"user\","
              "\"created_at\":\"2026-12-15T09:05:00\","
              "\"attachments\":[{\"id\":2,\"file_name\":\"log.txt\",\"file_size\":120,"
              "\"mime_type\":\"text/plain\"},\"x\"]},"
              "\"skipped\","
              "{\"id\":2,\"body\":\"بفرمایید\",\"sender_type\":\"staff\","
              "\"sender_name\":\"مریم\"},"
              "{\"id\":3,\"body\":\"؟\",\"sender_type\":\"admin\"},"
              "{\"id\":4,\"body\":\"باشه\",\"sender_type\":\"user\",\"sender_name\":\"علی\"}]}")));
        QCOMPARE(thread.messages.size(), 4);
        QCOMPARE(thread.messages.at(0).attachmentNames(), QList<QString>{s("log.txt")});

        const TicketThreadPage page = TicketThreadPage::of(thread);
        QStringList senders;
        QList<bool> sides;
        for (const QVariant& each : page.bubbles()) {
            senders << each.value<TicketBubble>().sender();
            sides << each.value<TicketBubble>().fromUser();
        }
        // A user message without sender_name shows the fixed user label and one with a name shows
        // the name; staff shows its name, admin without a name shows the support label, and only
        // user messages sit on the user's side.
        QCOMPARE(senders, (QStringList{s("شما"), s("مریم"), s("پشتیبانی"), s("علی")}));
        QCOMPARE(sides, (QList<bool>{true, false, false, true}));
        // A local time without a zone is shown as it is.
        QCOMPARE(page.bubbles().at(0).value<TicketBubble>().time(), s("۰۹:۰۵"));
        // The second message has no created_at, so its time is empty.
        QCOMPARE(page.bubbles().at(1).value<TicketBubble>().time(), QString());
    }

    // Known statuses get their label; an unknown or differently cased one is shown as given with
    // the info tone. The header tone is info for all but closed, while the list marks answered
    // good and pending warning.
    void statuses_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("listTone");
        QTest::addColumn<int>("headerTone");
        QTest::newRow("open") << s("open") << s("باز") << int(TicketTone::info)
                              << int(TicketTone::info);
        QTest::newRow("answered") << s("answered") << s("پاسخ داده شد") << int(TicketTone::good)
                                  << int(TicketTone::info);
        QTest::newRow("pending") << s("pending") << s("در انتظار شما") << int(TicketTone::warning)
                                 << int(TicketTone::info);
        QTest::newRow("closed") << s("closed") << s("بسته") << int(TicketTone::muted)
                                << int(TicketTone::muted);
        QTest::newRow("unknown, as it is")
            << s("escalated") << s("escalated") << int(TicketTone::info) << int(TicketTone::info);
        QTest::newRow("letter case counts")
            << s("Closed") << s("Closed") << int(TicketTone::info) << int(TicketTone::info);
    }
    void statuses() {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(int, listTone);
        QFETCH(int, headerTone);
        QCOMPARE(TicketFormat::statusLabel(status), label);
        QCOMPARE(int(TicketFormat::listTone(status)), listTone);
        QCOMPARE(int(TicketFormat::headerTone(status)), headerTone);
    }

    // departments() gives the four keys in this order; a key outside them, such as sales, is its
    // own label.
    void departments() {
        QStringList labels;
        for (const QString& key : TicketFormat::departments())
            labels << TicketFormat::departmentLabel(key);
        QCOMPARE(labels, (QStringList{s("عمومی"), s("فنی"), s("مالی و اشتراک"), s("گزارش مشکل")}));
        QCOMPARE(TicketFormat::departmentLabel(s("sales")), s("sales"));
    }

    // Ages floor to their unit: 3599 seconds is still 59 minutes, 3600 turns to 1 hour, 23 hours
    // 59 minutes stays 23 hours and 25 hours is 1 day, all in Persian digits.
    void ages_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        const qint64 minute = 60;
        const qint64 hour = 60 * minute;
        QTest::newRow("just now") << 0LL << s("۰ دقیقه پیش");
        QTest::newRow("59 minutes") << 59 * minute << s("۵۹ دقیقه پیش");
        QTest::newRow("59 minutes 59 seconds") << hour - 1 << s("۵۹ دقیقه پیش");
        QTest::newRow("one hour") << hour << s("۱ ساعت پیش");
        QTest::newRow("5 hours") << 5 * hour + 20 * minute << s("۵ ساعت پیش");
        QTest::newRow("23 hours 59 minutes") << 24 * hour - minute << s("۲۳ ساعت پیش");
        QTest::newRow("25 hours") << 25 * hour << s("۱ روز پیش");
        QTest::newRow("12 days") << 12 * 24 * hour << s("۱۲ روز پیش");
        // A time in the future gives 0 minutes rather than a negative age.
        QTest::newRow("a clock ahead") << -5 * minute << s("۰ دقیقه پیش");
    }
    void ages() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed now is passed in, so each age is exact and does not depend on the machine's
        // clock.
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        QCOMPARE(TicketFormat::ageText(now.addSecs(-secondsAgo), now), text);
    }

    // Both fields are trimmed before counting: the subject needs at least three characters and the
    // body at least five, so "  ab  " and "   abcd   " both fall short.
    void sendable_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("two letters and a space") << s("ab ") << s("a long description") << false;
        QTest::newRow("three letters, five letters") << s("abc") << s("abcde") << true;
        QTest::newRow("four letters of description") << s("abc") << s("abcd") << false;
        QTest::newRow("spaces do not count") << s("  ab  ") << s("   abcd   ") << false;
        // "کندی" is four characters, enough for a subject; Persian letters count like any others.
        QTest::newRow("Persian") << s("کندی") << s("سایت باز نمی‌شود") << true;
    }
    void sendable() {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, sendable);
        QCOMPARE(TicketDraft::sendable(subject, body), sendable);
    }

    // The needs-plan text is the service's message when one is sent, otherwise the default below;
    // the empty view shows only when tickets may be opened and none are listed; the open-threads
    // note shows in the refused row, whose open_threads is 1; there is one card per item.
    void listRules_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("mayOpen");
        QTest::addColumn<bool>("showsEmpty");
        QTest::addColumn<QString>("needsPlanMessage");
        QTest::addColumn<bool>("openThreadsNote");
        QTest::addColumn<int>("cards");
        // The default needs-plan message, expected in every row whose support block sends none.
        const QString ours = s(
            "ثبت تیکت پشتیبانی بخشی از اشتراک‌های پلمورا است.");
        QTest::newRow("no support, tickets listed")
            << s("{\"items\":[{\"id\":1},{\"id\":2}]}") << false << false << ours << false << 2;
        QTest::newRow("refused, nothing listed")
            << s("{\"items\":[],\"support\":{\"message\":\"نه\",\"open_threads\":1}}") << false
            << false << s("نه") << true << 0;
        QTest::newRow("may open, nothing listed")
            << s("{\"items\":[],\"support\":{\"may_open_ticket\":true}}") << true << true << ours
            << false << 0;
        QTest::newRow("may open, tickets listed")
            << s("{\"items\":[{\"id\":1}],\"support\":{\"may_open_ticket\":true}}") << true << false
            << ours << false << 1;
    }
    void listRules() {
        QFETCH(QString, reply);
        QFETCH(bool, mayOpen);
        QFETCH(bool, showsEmpty);
        QFETCH(QString, needsPlanMessage);
        QFETCH(bool, openThreadsNote);
        QFETCH(int, cards);
        const TicketList list = TicketList::of(TicketInbox::fromJson(obj(reply)));
        QCOMPARE(list.mayOpen(), mayOpen);
        QCOMPARE(list.showsEmpty(), showsEmpty);
        QCOMPARE(list.needsPlanMessage(), needsPlanMessage);
        QCOMPARE(list.showsOpenThreadsNote(), openThreadsNote);
        QCOMPARE(list.cards().size(), cards);
    }

    // The card writes the id as # with Persian digits (1234 becomes "#۱۲۳۴"), labels department
    // and status, takes the list tone (pending is warning) and leaves lastMessageAt invalid when
    // none was sent.
    void card() {
        const TicketSummary ticket = TicketSummary::fromJson(
            obj(s("{\"id\":1234,\"subject\":\"کندی\",\"status\":\"pending\","
                  "\"department\":\"technical\",\"unread\":true}")));
        const TicketCard card = TicketCard::of(ticket);
        QCOMPARE(card.number(), s("#۱۲۳۴"));
        QCOMPARE(card.departmentLabel(), s("فنی"));
        QCOMPARE(card.statusLabel(), s("در انتظار شما"));
        QCOMPARE(card.statusTone(), TicketTone::warning);
        QVERIFY(card.unread());
        QVERIFY(!card.lastMessageAt().isValid());
    }
};

// Runs every private slot as a test under a QCoreApplication, as no widgets are needed.
QTEST_GUILESS_MAIN(TstTicketsRecords)
#include "tst_tickets_records.moc"
