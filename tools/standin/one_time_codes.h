#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace pelmora::standin {

class RouteTable;

/// The one-time codes sent by text message, and the gateway that "sends"
/// them: each code is printed to stderr as one line ("sms: 09123456789
/// register code 123456") for a person running the stand-in by hand, and
/// kept in a list that tests read through the control channel.
///
/// A code is 6 random digits for one number and one purpose ("register",
/// "login", "reset"); a new code replaces the old one. It is good for
/// `ttl_ms` after it was sent, is used up by the right answer, and is void
/// after 5 wrong answers. A new code for the same number and purpose is
/// refused until `resend_after_s` seconds have passed since the last one.
class OneTimeCodes {
public:
    static constexpr int kDefaultResendAfterS = 120;
    static constexpr qint64 kDefaultTtlMs = 300000;
    static constexpr int kMaxWrongAnswers = 5;

    enum class Check {
        Accepted,     // the right code, in time; it is used up now
        NoCode,       // none was sent, or it was used up
        Wrong,        // a wrong answer, counted
        Expired,      // the code ran out
        TooManyTries, // the code is void after too many wrong answers
    };

    OneTimeCodes() { reset(); }

    /// Sends a new code to `phone` for `purpose`; false, sending nothing,
    /// while the last one is younger than the resend delay.
    bool send(const QString& phone, const QString& purpose);
    /// Checks `answer` against the code of `phone` for `purpose`.
    Check check(const QString& phone, const QString& purpose, const QString& answer);

    /// What a start reply sends as "resend_after": the raw value when one is
    /// set, else the resend delay in seconds.
    QJsonValue resendAfter() const;
    /// How long the codes, and the tokens a right code is exchanged for, stay
    /// good.
    qint64 ttlMs() const { return m_ttlMs; }

    void addControlRoutes(RouteTable& routes);
    /// Back to the default delay and lifetime; every code and message gone.
    void reset();

private:
    struct Code {
        QString digits;
        qint64 sentAt = 0;
        qint64 expiresAt = 0;
        int wrongAnswers = 0;
        bool used = false;
    };
    static QString keyOf(const QString& phone, const QString& purpose) {
        return purpose + QLatin1Char(' ') + phone;
    }
    QJsonObject settingsJson() const;

    QHash<QString, Code> m_codes; // by keyOf(phone, purpose)
    QJsonArray m_messages;        // {"phone","purpose","code","sent_at"}, oldest first
    int m_resendAfterS = kDefaultResendAfterS;
    qint64 m_ttlMs = kDefaultTtlMs;
    QJsonValue m_resendAfterRaw = QJsonValue(QJsonValue::Undefined);
};

} // namespace pelmora::standin
