#pragma once

#include "tools/standin/one_time_codes.h"

#include <QHash>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class RouteTable;
struct Account;
struct ApiCall;

/// Signing up, signing in and resetting a password with a mobile number, a
/// password or a one-time code; the signed-in user (`/api/user/auth/me`) and
/// signing out. A sign-in issues a new token pair that replaces the
/// account's old one. The routes, replies and refusals are listed in
/// README.md ("Signing in"); the one-time codes and their control requests
/// are OneTimeCodes'.
class SignInApi {
public:
    explicit SignInApi(ApiContext* api)
        : m_api(api) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes) { m_codes.addControlRoutes(routes); }
    /// Forgets every code, message and unused token; the code settings go
    /// back to their defaults.
    void reset();

private:
    /// What a right code is exchanged for: a single-use token that stays
    /// good as long as a code does.
    struct FlowToken {
        QString subject; // registration: the phone; reset: the account id
        qint64 expiresAt = 0;
    };
    using FlowTokens = QHash<QString, FlowToken>;

    QString issue(FlowTokens& tokens, const char* prefix, const QString& subject) const;
    /// The subject of `token` while it is good, or an empty text.
    static QString subjectOf(FlowTokens& tokens, const QString& token);

    /// Sends a code for `purpose` to the call's phone and answers
    /// {"resend_after"}, or refuses while the last one is too young.
    void sendCode(const ApiCall& call, const QString& purpose);
    /// Whether the call's code is the right one for `purpose`; if not, the
    /// call is answered with the reason.
    bool acceptCode(const ApiCall& call, const QString& purpose);
    /// Issues a new pair to `account` and answers the signed-in reply.
    static void signIn(const ApiCall& call, Account& account);
    void completeRegistration(const ApiCall& call);
    void resetPassword(const ApiCall& call);

    ApiContext* m_api;
    OneTimeCodes m_codes;
    FlowTokens m_registrations; // "reg-…": the phone that proved itself
    FlowTokens m_resets;        // "rst-…": the account whose password may be set
};

} // namespace pelmora::standin
