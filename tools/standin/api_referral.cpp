/*
 * Serves an account's referral overview to its signed-in owner, and lets control requests script
 * the programme, add invitees and add earnings. All state lives in m_accounts, keyed by account
 * id. The public GET and every control route build their reply through overview(), so a scripted
 * change shows at once in what the client reads. The first time any route touches an account id, a
 * state is created with its defaults.
 */
#include "tools/standin/api_referral.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

#include <limits>

namespace pelmora::standin {

namespace {

using Field = JsonField;
// Upper bound for every toman field the control routes accept: qint64's maximum divided by 1000,
// about 9.2 × 10^15. Added earnings may also go as low as its negative.
constexpr qint64 kMaxToman = std::numeric_limits<qint64>::max() / 1000;
// The phone a control request may give is 09 followed by nine digits, eleven characters in all,
// which masked() cuts to its first and last four.
const QString kPhonePattern = QStringLiteral("09[0-9]{9}");

/// The known invitee states, in the order `counts` lists them, with their labels.
const QList<QPair<QString, QString>>& statusLabels() {
    static const QList<QPair<QString, QString>> labels{
        {QStringLiteral("pending"), QStringLiteral("در انتظار اولین خرید")},
        {QStringLiteral("qualified"), QStringLiteral("خرید کرد؛ در دورهٔ بازگشت وجه")},
        {QStringLiteral("rewarded"), QStringLiteral("پاداش واریز شد")},
        {QStringLiteral("reversed"), QStringLiteral("پاداش برگشت خورد")},
    };
    return labels;
}

// Returns the label of a known state and an empty text for any other, so callers also use an empty
// result as the test for a scripted, unknown state.
QString labelOf(const QString& status) {
    for (const auto& [known, label] : statusLabels()) {
        if (known == status)
            return label;
    }
    return {};
}

/// "09121234567" → "0912***4567".
QString masked(const QString& phone) {
    // Keeps the first four and last four characters around three stars; for an 11-digit number,
    // the three middle digits are hidden.
    return phone.left(4) + QStringLiteral("***") + phone.right(4);
}

} // namespace

QJsonObject ReferralApi::overview(const QString& accountId) {
    // operator[] adds a default state for an id not seen before, so even a plain read creates the
    // account's programme with its default amounts.
    ReferralState& state = m_accounts[accountId];
    QString code = state.code;
    // With no scripted code, the code is PLM followed by the account's number, padded to five
    // digits with zeros. Number 42 gives PLM00042, and an unknown account gives PLM00000.
    if (code.isEmpty()) {
        const Account* account = m_api->accounts().find(accountId);
        code = QStringLiteral("PLM%1").arg(account ? account->number : 0, 5, 10, QLatin1Char('0'));
    }
    qint64 earned = state.extraEarnedToman;
    // `invited` counts every invitee, scripted states included, while each known state starts at 0
    // and counts only its own. An invitee in a scripted state such as "waiting" adds to `invited`
    // and to no state.
    QJsonObject counts{{QStringLiteral("invited"), qint64(state.invitees.size())}};
    for (const auto& [status, label] : statusLabels())
        counts.insert(status, 0);
    QJsonArray invited;
    for (const Invitee& invitee : std::as_const(state.invitees)) {
        // Only `rewarded` invitees add their reward to the total. For example, two rewarded
        // invitees at 50000 each plus 10000 of extra earnings give 110000.
        if (invitee.status == QLatin1String("rewarded"))
            earned += invitee.rewardToman;
        if (!labelOf(invitee.status).isEmpty()) // a known state
            counts.insert(invitee.status, counts.value(invitee.status).toInteger() + 1);
        invited.append(QJsonObject{{QStringLiteral("phone_masked"), invitee.phoneMasked},
                                   {QStringLiteral("status"), invitee.status},
                                   {QStringLiteral("status_label"), invitee.statusLabel},
                                   {QStringLiteral("reward_toman"), invitee.rewardToman}});
    }
    return {
        {QStringLiteral("enabled"), state.enabled},
        {QStringLiteral("code"), code},
        {QStringLiteral("referrer_reward_toman"), state.referrerRewardToman},
        {QStringLiteral("referee_reward_toman"), state.refereeRewardToman},
        {QStringLiteral("min_purchase_toman"), state.minPurchaseToman},
        {QStringLiteral("total_earned_toman"), earned},
        {QStringLiteral("counts"), counts},
        {QStringLiteral("invited"), invited},
    };
}

void ReferralApi::addRoutes(RouteTable& routes) {
    m_api->add(
        routes,
        {
            {.method = "GET",
             .path = QStringLiteral("/api/referral/me"),
             .answer = [this](ApiCall& call) { call.reply(200, overview(call.account->id)); }},
        });
}

void ReferralApi::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    const auto answer = [this](const ControlCall& call, const QString& account) {
        call.reply({{QStringLiteral("account"), account},
                    {QStringLiteral("overview"), overview(account)}});
    };
    const QString path = QStringLiteral("/referral/{account}");
    // Every control route sits under /referral/{account} and answers with the account id and its
    // fresh overview; values.at(0) in `named` is that path part.
    const QList<ControlRoute> table{
        {"GET", path,
         [named, answer](ControlCall& call) {
             if (const QString* account = named(call))
                 answer(call, *account);
         }},
        {"PUT", path,
         [this, named, answer](ControlCall& call) {
             const QString* account = named(call);
             // Each field is optional, so a PUT changes only what it names. A false result from
             // either the account lookup or the check ends the handler before any state is
             // touched.
             if (!account ||
                 !call.check({Field::nonEmptyText("code").optional(),
                              Field::integer("referrer_reward_toman", 0, kMaxToman).optional(),
                              Field::integer("referee_reward_toman", 0, kMaxToman).optional(),
                              Field::integer("min_purchase_toman", 0, kMaxToman).optional()}))
                 return;
             ReferralState& state = m_accounts[*account];
             const QJsonObject& body = call.body;
             // `enabled` is copied unchecked, as whatever JSON value the request sent, and only
             // when the key is present.
             if (body.contains(QStringLiteral("enabled")))
                 state.enabled = body.value(QStringLiteral("enabled"));
             // Each toString/toInteger falls back to the current value, so an absent field leaves
             // that setting as it was.
             state.code = body.value(QStringLiteral("code")).toString(state.code);
             state.referrerRewardToman = body.value(QStringLiteral("referrer_reward_toman"))
                                             .toInteger(state.referrerRewardToman);
             state.refereeRewardToman = body.value(QStringLiteral("referee_reward_toman"))
                                            .toInteger(state.refereeRewardToman);
             state.minPurchaseToman =
                 body.value(QStringLiteral("min_purchase_toman")).toInteger(state.minPurchaseToman);
             answer(call, *account);
         }},
        {"POST", path + QStringLiteral("/invitees"),
         [this, named, answer](ControlCall& call) {
             const QString* account = named(call);
             if (!account || !call.check({Field::matching("phone", kPhonePattern).optional(),
                                          Field::text("phone_masked").optional(),
                                          Field::nonEmptyText("status").optional(),
                                          Field::text("status_label").optional(),
                                          Field::integer("reward_toman", 0, kMaxToman).optional()}))
                 return;
             const QJsonObject& body = call.body;
             // Exactly one of the two may be given: both, or neither, is refused with 400 before
             // any invitee is added.
             if (body.contains(QStringLiteral("phone")) ==
                 body.contains(QStringLiteral("phone_masked")))
                 return call.fail(400,
                                  QStringLiteral("give one of \"phone\" and \"phone_masked\""));
             ReferralState& state = m_accounts[*account];
             Invitee invitee;
             invitee.phoneMasked = body.contains(QStringLiteral("phone"))
                                       ? masked(body.value(QStringLiteral("phone")).toString())
                                       : body.value(QStringLiteral("phone_masked")).toString();
             // A missing status means pending. A missing label comes from labelOf, which gives an
             // empty label for a scripted status.
             invitee.status =
                 body.value(QStringLiteral("status")).toString(QStringLiteral("pending"));
             invitee.statusLabel =
                 body.value(QStringLiteral("status_label")).toString(labelOf(invitee.status));
             // Without an explicit reward, a qualified or rewarded invitee gets the account's
             // current referrer reward (50000 unless scripted), and any other state gets 0.
             const bool earns = invitee.status == QLatin1String("qualified") ||
                                invitee.status == QLatin1String("rewarded");
             invitee.rewardToman = body.value(QStringLiteral("reward_toman"))
                                       .toInteger(earns ? state.referrerRewardToman : 0);
             // Prepending keeps the list newest first, which is the order the overview's `invited`
             // array shows.
             state.invitees.prepend(invitee);
             answer(call, *account);
         }},
        {"POST", path + QStringLiteral("/earnings"),
         [this, named, answer](ControlCall& call) {
             const QString* account = named(call);
             // The amount may be negative, so a test can take earnings back. It adds to
             // extraEarnedToman, which the overview sums with the rewards of the rewarded
             // invitees.
             if (!account || !call.check({Field::integer("amount_toman", -kMaxToman, kMaxToman)}))
                 return;
             m_accounts[*account].extraEarnedToman +=
                 call.body.value(QStringLiteral("amount_toman")).toInteger();
             answer(call, *account);
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
