/*
 * Handles phone-number accounts: registering, signing in by password or one-time code, resetting a
 * password, reading and editing the signed-in profile, and signing out. Registration and reset
 * each take three steps. A start route sends a code through m_codes, a verify route exchanges a
 * right code for a single-use flow token kept in m_registrations or m_resets, and a final route
 * spends that token. Flow tokens expire after the code lifetime that m_codes reports. Each
 * successful sign-in goes through signIn(), which rotates the account's token pair before
 * replying.
 */
#include "tools/standin/api_sign_in.h"

#include "tools/standin/api_common.h"

#include <QDateTime>

namespace pelmora::standin {

namespace {

const QString kAuthPath = QStringLiteral("/api/user/auth");
const QString kRegister = QStringLiteral("register");
const QString kLogin = QStringLiteral("login");
const QString kReset = QStringLiteral("reset");
// The client sends numbers in the national form only; any other is its bug.
const QString kNationalMobile = QStringLiteral("09[0-9]{9}");
// The length is counted in Unicode code points rather than UTF-16 units, because isWeak measures
// the toUcs4() list.
constexpr qsizetype kMinPasswordLength = 8;
// The shortest first or last name that registration accepts, enforced by the route's field list.
constexpr qint64 kMinNameLength = 2;

// The service's refusals; the messages are shown to the user unchanged.
const ApiRefusal kPhoneRegistered{409, QStringLiteral("phone_registered"),
                                  QStringLiteral("این شماره قبلاً ثبت شده است.")};
const ApiRefusal kAccountNotFound{404, QStringLiteral("account_not_found"),
                                  QStringLiteral("حسابی با این شماره پیدا نشد.")};
const ApiRefusal kInvalidCredentials{401, QStringLiteral("invalid_credentials"),
                                     QStringLiteral("شماره یا رمز عبور درست نیست.")};
const ApiRefusal kRateLimited{
    429, QStringLiteral("otp_rate_limited"),
    QStringLiteral(
        "تعداد درخواست‌ها زیاد بود. کمی بعد دوباره تلاش کنید.")};
const ApiRefusal kCodeInvalid{400, QStringLiteral("otp_invalid"),
                              QStringLiteral("کد وارد‌شده درست نیست.")};
const ApiRefusal kCodeExpired{
    400, QStringLiteral("otp_expired"),
    QStringLiteral("کد منقضی شده است. کد تازه‌ای بگیرید.")};
const ApiRefusal kTooManyAttempts{
    400, QStringLiteral("otp_too_many_attempts"),
    QStringLiteral(
        "تلاش‌های نادرست بیش از حد شد. کد تازه‌ای بگیرید.")};
const ApiRefusal kRegistrationTokenInvalid{
    400, QStringLiteral("registration_token_invalid"),
    QStringLiteral(
        "مهلت ثبت‌نام تمام شده است. دوباره از ابتدا شروع کنید.")};
const ApiRefusal kResetTokenInvalid{
    400, QStringLiteral("reset_token_invalid"),
    QStringLiteral("مهلت بازیابی رمز عبور تمام شده است. دوباره از ابتدا شروع کنید.")};
const ApiRefusal kWeakPassword{
    400, QStringLiteral("weak_password"),
    QStringLiteral(
        "رمز عبور باید دست‌کم ۸ نویسه و شامل حرف و عدد باشد.")};

/// The rule the program applies to a new password before sending it: at
/// least 8 characters, among them a letter (Latin, or Persian from U+0622 to
/// U+06CC) and a digit (ASCII, Persian or Arabic-Indic).
bool isWeak(const QString& password) {
    // Works on code points, so a character outside the Basic Multilingual Plane counts once toward
    // the length.
    const QList<uint> characters = password.toUcs4();
    bool letter = false;
    bool digit = false;
    for (const uint c : characters) {
        // Both flags only ever turn on, so one qualifying character anywhere in the password is
        // enough.
        letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                 (c >= 0x0622 && c <= 0x06CC);
        digit = digit || (c >= '0' && c <= '9') || (c >= 0x06F0 && c <= 0x06F9) ||
                (c >= 0x0660 && c <= 0x0669);
    }
    // A password is weak when any rule fails. "abcdefg1" (eight characters, a letter and a digit)
    // passes, "abcdefgh" lacks a digit and "abc1" is too short.
    return characters.size() < kMinPasswordLength || !letter || !digit;
}

} // namespace

QString SignInApi::issue(FlowTokens& tokens, const char* prefix, const QString& subject) const {
    // The token expires one code lifetime from now; a ttl of 300000 ms, for instance, would keep
    // it good for five minutes.
    const QString token = randomToken(prefix);
    tokens.insert(token, {subject, QDateTime::currentMSecsSinceEpoch() + m_codes.ttlMs()});
    return token;
}

QString SignInApi::subjectOf(FlowTokens& tokens, const QString& token) {
    // An unknown token and an expired one both give an empty text, which callers treat as invalid.
    // An expired token is erased only when it is looked up here.
    const auto found = tokens.find(token);
    if (found == tokens.end())
        return {};
    if (QDateTime::currentMSecsSinceEpoch() >= found->expiresAt) {
        tokens.erase(found);
        return {};
    }
    return found->subject;
}

void SignInApi::sendCode(const ApiCall& call, const QString& purpose) {
    // A false send means the last code for this number is still too young, and the call is
    // answered with the 429 refusal.
    if (!m_codes.send(call.text(QStringLiteral("phone")), purpose))
        return call.fail(kRateLimited);
    call.reply(200, {{QStringLiteral("resend_after"), m_codes.resendAfter()}});
}

bool SignInApi::acceptCode(const ApiCall& call, const QString& purpose) {
    // NoCode and Wrong share one refusal, so the reply is the same whether or not a code was ever
    // sent for the number.
    switch (m_codes.check(call.text(QStringLiteral("phone")), purpose,
                          call.text(QStringLiteral("code")))) {
    case OneTimeCodes::Check::Accepted:
        return true;
    case OneTimeCodes::Check::NoCode:
    case OneTimeCodes::Check::Wrong:
        call.fail(kCodeInvalid);
        return false;
    case OneTimeCodes::Check::Expired:
        call.fail(kCodeExpired);
        return false;
    case OneTimeCodes::Check::TooManyTries:
        call.fail(kTooManyAttempts);
        return false;
    }
    // Reached only for a Check value outside the listed cases.
    return false;
}

void SignInApi::signIn(const ApiCall& call, Account& account) {
    // Rotation comes first so that the reply carries the new pair.
    AccountBook::rotate(account);
    call.reply(200, {
                        {QStringLiteral("access_token"), account.accessToken},
                        {QStringLiteral("refresh_token"), account.refreshToken},
                        {QStringLiteral("user"), account.userJson()},
                    });
}

void SignInApi::addRoutes(RouteTable& routes) {
    using Field = JsonField;
    // Every route that takes a number uses this one pattern. The code field accepts any text and
    // leaves judging it to m_codes.
    const Field phone = Field::matching("phone", kNationalMobile);
    const Field code = Field::text("code");
    // The number's account, or none once answered 404.
    const auto accountOf = [this](const ApiCall& call) {
        Account* account = m_api->accounts().byMobile(call.text(QStringLiteral("phone")));
        if (!account)
            call.fail(kAccountNotFound);
        return account;
    };
    const auto path = [](const char* rest) { return kAuthPath + QLatin1String(rest); };

    const QList<ApiRoute> table{
        {.method = "POST",
         .path = path("/register/start"),
         .access = ApiAccess::Public,
         .fields = {phone},
         .answer =
             [this](ApiCall& call) {
                 // The refusal comes before any code is sent, so a registered number is never sent
                 // a registration code.
                 if (m_api->accounts().byMobile(call.text(QStringLiteral("phone"))))
                     return call.fail(kPhoneRegistered);
                 sendCode(call, kRegister);
             }},
        {.method = "POST",
         .path = path("/register/verify"),
         .access = ApiAccess::Public,
         .fields = {phone, code},
         .answer =
             [this](ApiCall& call) {
                 // The registration token's subject is the phone itself, since no account exists
                 // yet.
                 if (acceptCode(call, kRegister))
                     call.reply(200, {{QStringLiteral("registration_token"),
                                       issue(m_registrations, "reg-",
                                             call.text(QStringLiteral("phone")))}});
             }},
        {.method = "POST",
         .path = path("/register/complete"),
         .access = ApiAccess::Public,
         .fields = {Field::text("registration_token"),
                    Field::textOfAtLeast("first_name", kMinNameLength),
                    Field::textOfAtLeast("last_name", kMinNameLength), Field::text("password"),
                    Field::text("referral_code").optional()},
         .answer = [this](ApiCall& call) { completeRegistration(call); }},
        {.method = "POST",
         .path = path("/login"),
         .access = ApiAccess::Public,
         .fields = {phone, Field::text("password")},
         .answer =
             [this](ApiCall& call) {
                 Account* account = m_api->accounts().byMobile(call.text(QStringLiteral("phone")));
                 // One answer for an unknown number and a wrong password, so
                 // the reply tells nobody which numbers have accounts.
                 if (!account ||
                     !account->hasPassword(call.body.value(QLatin1String("password")).toString()))
                     return call.fail(kInvalidCredentials);
                 signIn(call, *account);
             }},
        {.method = "POST",
         .path = path("/login-otp/start"),
         .access = ApiAccess::Public,
         .fields = {phone},
         .answer =
             [this, accountOf](ApiCall& call) {
                 if (accountOf(call))
                     sendCode(call, kLogin);
             }},
        {.method = "POST",
         .path = path("/login-otp/verify"),
         .access = ApiAccess::Public,
         .fields = {phone, code},
         .answer =
             [this, accountOf](ApiCall& call) {
                 // The code is checked before the account lookup, so a wrong code gets the code
                 // refusal even for a number with no account.
                 if (!acceptCode(call, kLogin))
                     return;
                 if (Account* account = accountOf(call))
                     signIn(call, *account);
             }},
        {.method = "POST",
         .path = path("/forgot/start"),
         .access = ApiAccess::Public,
         .fields = {phone},
         .answer =
             [this, accountOf](ApiCall& call) {
                 if (accountOf(call))
                     sendCode(call, kReset);
             }},
        {.method = "POST",
         .path = path("/forgot/verify"),
         .access = ApiAccess::Public,
         .fields = {phone, code},
         .answer =
             [this, accountOf](ApiCall& call) {
                 if (!acceptCode(call, kReset))
                     return;
                 // Unlike a registration token, the reset token's subject is the account id, which
                 // resetPassword looks up again.
                 if (const Account* account = accountOf(call))
                     call.reply(200, {{QStringLiteral("reset_token"),
                                       issue(m_resets, "rst-", account->id)}});
             }},
        {.method = "POST",
         .path = path("/forgot/reset"),
         .access = ApiAccess::Public,
         .fields = {Field::text("reset_token"), Field::text("new_password")},
         .answer = [this](ApiCall& call) { resetPassword(call); }},
        {.method = "GET",
         .path = path("/me"),
         .answer =
             [](ApiCall& call) {
                 // This route is not marked Public and relies on call.account being the caller's
                 // account.
                 call.reply(200, {{QStringLiteral("user"), call.account->userJson()}});
             }},
        // The profile form: names (trimmed, as registration keeps them; an
        // empty name is kept as none) and the text-message choice.
        {.method = "PUT",
         .path = QStringLiteral("/api/user/profile"),
         .fields = {Field::text("first_name"), Field::text("last_name"),
                    Field::boolean("sms_notifications")},
         .answer =
             [](ApiCall& call) {
                 // The field list requires all three fields. A name that is blank after trimming
                 // is stored empty.
                 Account& account = *call.account;
                 account.firstName =
                     call.body.value(QLatin1String("first_name")).toString().trimmed();
                 account.lastName =
                     call.body.value(QLatin1String("last_name")).toString().trimmed();
                 account.smsNotifications =
                     call.body.value(QLatin1String("sms_notifications")).toBool();
                 call.reply(200, {{QStringLiteral("user"), account.userJson()}});
             }},
        // Public: signing out must work when the access token has run out.
        {.method = "POST",
         .path = path("/logout"),
         .access = ApiAccess::Public,
         .fields = {Field::text("refresh_token")},
         .answer =
             [this](ApiCall& call) {
                 // An unknown or already rotated refresh token still gets 200 with an empty body,
                 // so signing out always succeeds for the client.
                 if (Account* account = m_api->accounts().byRefreshToken(
                         call.body.value(QLatin1String("refresh_token")).toString()))
                     AccountBook::signOut(*account);
                 call.reply(200, {});
             }},
    };
    m_api->add(routes, table);
}

void SignInApi::completeRegistration(const ApiCall& call) {
    const QString token = call.body.value(QLatin1String("registration_token")).toString();
    const QString phone = subjectOf(m_registrations, token);
    // An unknown, expired or already spent token gives an empty phone.
    if (phone.isEmpty())
        return call.fail(kRegistrationTokenInvalid);
    // A weak password leaves the token good, so the user can choose another.
    const QString password = call.body.value(QLatin1String("password")).toString();
    if (isWeak(password))
        return call.fail(kWeakPassword);
    // The token is spent from here on: a duplicate number below still consumes it, and the client
    // must start again.
    m_registrations.remove(token);
    // The number may have been registered meanwhile with another token.
    if (m_api->accounts().byMobile(phone))
        return call.fail(kPhoneRegistered);
    // The account is created with the default access-token lifetime, then gets its names, referral
    // code and password; signIn then gives it its first pair.
    Account& account = m_api->accounts().create(phone, AccountBook::kDefaultAccessTtlMs);
    account.firstName = call.text(QStringLiteral("first_name"));
    account.lastName = call.text(QStringLiteral("last_name"));
    account.referralCode = call.text(QStringLiteral("referral_code"));
    account.setPassword(password);
    signIn(call, account);
}

void SignInApi::resetPassword(const ApiCall& call) {
    const QString token = call.body.value(QLatin1String("reset_token")).toString();
    // An invalid or expired token yields an empty id, and only an account found for that id
    // passes.
    Account* account = m_api->accounts().find(subjectOf(m_resets, token));
    if (!account)
        return call.fail(kResetTokenInvalid);
    const QString password = call.body.value(QLatin1String("new_password")).toString();
    if (isWeak(password))
        return call.fail(kWeakPassword);
    // As in registration, the token is removed only after the password passes the rule, so a weak
    // attempt can be retried with the same token.
    m_resets.remove(token);
    account->setPassword(password);
    // The new pair replaces the old one: every other session is signed out.
    signIn(call, *account);
}

void SignInApi::reset() {
    // Resetting m_codes is left to OneTimeCodes. The flow tokens are dropped here, so any reg- or
    // rst- token already issued stops working.
    m_codes.reset();
    m_registrations.clear();
    m_resets.clear();
}

} // namespace pelmora::standin
