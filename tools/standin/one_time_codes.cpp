/*
 * Keeps six-digit one-time codes per number and purpose in a hash, hands them out through send,
 * which plays the text gateway by printing and listing each message, and judges answers in check.
 * The control routes let a test read the message list and replace the resend delay and code
 * lifetime; reset, which the constructor also runs, returns all of it to the defaults.
 */
#include "tools/standin/one_time_codes.h"

#include "tools/standin/control_api.h"
#include "tools/standin/route_table.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <cstdio>

namespace pelmora::standin {

namespace {

// bounded(1000000) gives 0 to 999999, padded to six places, so 4217 becomes "004217" and every
// code has exactly six digits.
QString randomDigits() {
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10,
                                    QLatin1Char('0'));
}

} // namespace

bool OneTimeCodes::send(const QString& phone, const QString& purpose) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Code& code = m_codes[keyOf(phone, purpose)];
    // A new pair gets a blank Code with sentAt 0 from operator[] and always passes; otherwise,
    // with a 120 s delay and a send at t, a new code is refused until t + 120000 ms, counted in 64
    // bits, and a delay of 0 never refuses.
    if (code.sentAt != 0 && now < code.sentAt + qint64(m_resendAfterS) * 1000)
        return false;
    // Assigning the whole value also puts wrongAnswers back to 0 and used to false, so the old
    // code and its count of tries are gone.
    code = {randomDigits(), now, now + m_ttlMs};
    m_messages.append(QJsonObject{
        {QStringLiteral("phone"), phone},
        {QStringLiteral("purpose"), purpose},
        {QStringLiteral("code"), code.digits},
        {QStringLiteral("sent_at"), now},
    });
    // The one place a secret is printed: the stand-in plays the text-message
    // gateway, and a person trying the program by hand reads the code here.
    std::fprintf(stderr, "sms: %s %s code %s\n", qPrintable(phone), qPrintable(purpose),
                 qPrintable(code.digits));
    std::fflush(stderr);
    return true;
}

OneTimeCodes::Check OneTimeCodes::check(const QString& phone, const QString& purpose,
                                        const QString& answer) {
    const auto found = m_codes.find(keyOf(phone, purpose));
    if (found == m_codes.end() || found->used)
        return Check::NoCode;
    Code& code = *found;
    // The void state is checked before expiry, so a code voided by wrong answers stays
    // TooManyTries after it runs out; an expired code then wins over the answer, right or not.
    if (code.wrongAnswers >= kMaxWrongAnswers)
        return Check::TooManyTries;
    if (QDateTime::currentMSecsSinceEpoch() >= code.expiresAt)
        return Check::Expired;
    if (answer != code.digits) {
        // The answer that uses up the last try already says so.
        return ++code.wrongAnswers >= kMaxWrongAnswers ? Check::TooManyTries : Check::Wrong;
    }
    // Marking it used makes every later check NoCode until send replaces the code.
    code.used = true;
    return Check::Accepted;
}

QJsonValue OneTimeCodes::resendAfter() const {
    return m_resendAfterRaw.isUndefined() ? QJsonValue(m_resendAfterS) : m_resendAfterRaw;
}

QJsonObject OneTimeCodes::settingsJson() const {
    QJsonObject settings{{QStringLiteral("resend_after_s"), m_resendAfterS},
                         {QStringLiteral("ttl_ms"), m_ttlMs}};
    if (!m_resendAfterRaw.isUndefined())
        settings.insert(QStringLiteral("resend_after_raw"), m_resendAfterRaw);
    return settings;
}

void OneTimeCodes::addControlRoutes(RouteTable& routes) {
    // The newest message to the number, or none once answered 404.
    const auto latest = [this](const ControlCall& call, const QString& phone) {
        // The list is oldest first, so walking from the end makes the first match the newest
        // message.
        for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
            const QJsonObject message = m_messages.at(i).toObject();
            if (message.value(QLatin1String("phone")).toString() == phone)
                return call.reply(message);
        }
        call.fail(404, QStringLiteral("no message to ") + phone);
    };
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/sms"),
         [this](ControlCall& call) {
             call.reply({{QStringLiteral("messages"), m_messages}});
         }},
        {"GET", QStringLiteral("/sms/latest"),
         [latest](ControlCall& call) {
             const QByteArray& target = call.exchange->request().target;
             const qsizetype mark = target.indexOf('?');
             const QString phone =
                 mark < 0 ? QString()
                          : QUrlQuery(QString::fromLatin1(target.mid(mark + 1)))
                                .queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded);
             if (phone.isEmpty())
                 return call.fail(400, QStringLiteral("name the number: /sms/latest?phone=09..."));
             latest(call, phone);
         }},
        {"GET", QStringLiteral("/sms/{phone}/latest"),
         [latest](ControlCall& call) { latest(call, call.values.at(0)); }},
        {"GET", QStringLiteral("/otp-settings"),
         [this](ControlCall& call) { call.reply(settingsJson()); }},
        // The whole settings at once: a key left out is back to its default,
        // so a test never inherits another's odd value.
        {"POST", QStringLiteral("/otp-settings"),
         [this](ControlCall& call) {
             if (!call.check({JsonField::integer("resend_after_s", 0, 86400).optional(),
                              JsonField::integer("ttl_ms", 1, 86'400'000).optional()}))
                 return;
             // An absent key reads as undefined, so it falls back to its default; check has
             // already held any given value to its range.
             m_resendAfterS =
                 call.body.value(QLatin1String("resend_after_s")).toInt(kDefaultResendAfterS);
             m_ttlMs = call.body.value(QLatin1String("ttl_ms")).toInteger(kDefaultTtlMs);
             // The raw value is taken as sent, unchecked; when absent it becomes undefined, and
             // resendAfter goes back to the number of seconds.
             m_resendAfterRaw = call.body.value(QLatin1String("resend_after_raw"));
             call.reply(settingsJson());
         }},
    };
    addControlTable(routes, table);
}

void OneTimeCodes::reset() {
    m_codes.clear();
    m_messages = {};
    m_resendAfterS = kDefaultResendAfterS;
    m_ttlMs = kDefaultTtlMs;
    m_resendAfterRaw = QJsonValue(QJsonValue::Undefined);
}

} // namespace pelmora::standin
