#pragma once

#include "tools/standin/http_exchange.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

/// What a fault does to a request it catches, after its delay:
/// - answer: the normal answer (a fault of this kind only delays it)
/// - status: an answer with the given HTTP status and the fault's body (none
///   by default), of the fault's content type
/// - short_body: status 200 with the fault's body, by default 5 bytes, too
///   short to be a DNS message
/// - close: the connection is closed without an answer
/// - hang: nothing, ever; the request stays open until the client gives up
enum class FaultAction { Answer, Status, ShortBody, Close, Hang };

struct FaultRule {
    QString path = QStringLiteral("/dns-query"); // this path and every path below it
    bool exact = false;                          // this path only, none below it
    QByteArray method;                           // only requests of this method; empty: any
    FaultAction action = FaultAction::Answer;
    int status = 0;
    QByteArray body;
    QByteArray contentType; // for status; empty: text/plain when there is a body
    int delayMs = 0;
    int remaining = -1; // requests still to catch; -1: every request

    QJsonObject toJson() const;
    /// Reads a rule from the control channel's JSON; on failure `error` says
    /// which key was wrong.
    static std::optional<FaultRule> fromJson(const QJsonObject& object, QString* error);
};

/// The faults set through the control channel. A request is caught by the
/// first rule whose path (and method, when the rule names one) covers it; a counted rule is dropped
/// once it has caught its last request.
class FaultPlan {
public:
    void add(FaultRule rule) { m_rules.append(std::move(rule)); }
    void clear() { m_rules.clear(); }
    QJsonArray toJson() const;

    /// Takes the rule that catches a `method` request for `path`, counting it.
    std::optional<FaultRule> take(const QByteArray& method, const QString& path);
    /// The rule that would catch a `method` request for `path`, without counting it.
    std::optional<FaultRule> peek(const QByteArray& method, const QString& path) const;

    /// Runs `answer` for `exchange`, or the fault that catches its path. The
    /// answer may run later (a delay), or never (hang, close); it is never run
    /// for an exchange that has closed meanwhile.
    void apply(HttpExchange* exchange, std::function<void(HttpExchange*)> answer);

private:
    QList<FaultRule> m_rules;
};

/// True when `path` is `prefix` or lies below it ("/a" covers "/a" and
/// "/a/b", not "/ab").
bool pathCovers(const QString& prefix, const QString& path);

} // namespace pelmora::standin
