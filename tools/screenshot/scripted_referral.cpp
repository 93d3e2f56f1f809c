/*
 * Feeds the real referral controller a scripted overview reply for four places of the referral
 * screen. goTo builds the JSON object a service reply would hold, with invitees only for plain,
 * then signs the ScriptedSession in. Answers parses that object through ReferralOverview::fromJson
 * on each request, or throws an offline ApiException for failed. Copies go to NoClipboard and
 * links start from AppEnv::webUrl.
 */
#include "tools/screenshot/scripted_referral.h"

#include "core/env/app_env.h"
#include "core/network/api_exception.h"
#include "features/referral/qml/referral_qml_types.h"
#include "features/referral/referral_repository.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::screenshot {

namespace {
// One invitee as the service writes it: a masked phone, a status key with its display label, and
// the reward in toman.
QJsonObject invitee(const char* phone, const char* status, const char* label, qint64 reward) {
    return QJsonObject{{QStringLiteral("phone_masked"), QString::fromUtf8(phone)},
                       {QStringLiteral("status"), QString::fromUtf8(status)},
                       {QStringLiteral("status_label"), QString::fromUtf8(label)},
                       {QStringLiteral("reward_toman"), reward}};
}
} // namespace

class ScriptedReferral::Answers final : public ReferralRepository {
public:
    QCoro::Task<ReferralOverview> overview() override {
        // failed throws before parsing, so the reply built for it is never read.
        if (failing)
            throw ApiException(ApiException::Kind::offline);
        co_return ReferralOverview::fromJson(reply);
    }

    QJsonObject reply;
    bool failing = false;
};

const QStringList& ScriptedReferral::places() {
    static const QStringList names{QStringLiteral("plain"), QStringLiteral("off"),
                                   QStringLiteral("empty"), QStringLiteral("failed")};
    return names;
}

ScriptedReferral::ScriptedReferral()
    : m_answers(std::make_unique<Answers>())
    , m_controller(*m_answers, m_signedIn.session, m_clipboard, AppEnv::webUrl()) {}

ScriptedReferral::~ScriptedReferral() = default;

void ScriptedReferral::provide() {
    qml::ReferralControllerForeign::provide(&m_controller);
}

bool ScriptedReferral::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    const bool plain = place == QLatin1String("plain");
    QJsonArray invited;
    if (plain) {
        invited.append(invitee("0912***4567", "rewarded", "پاداش واریز شد", 50000));
        invited.append(invitee("0935***1122", "qualified", "خرید کرد؛ در دورهٔ بازگشت وجه", 50000));
        invited.append(invitee("0901***3344", "pending", "در انتظار اولین خرید", 0));
        invited.append(invitee("0919***5566", "reversed", "پاداش برگشت خورد", 0));
    }
    m_answers->reply = QJsonObject{
        {QStringLiteral("enabled"),
         place == QLatin1String("off") ? QJsonValue(QStringLiteral("true")) : QJsonValue(true)},
        {QStringLiteral("code"), QStringLiteral("PLM00007")},
        {QStringLiteral("referrer_reward_toman"), 50000},
        {QStringLiteral("referee_reward_toman"), 20000},
        {QStringLiteral("min_purchase_toman"), 100000},
        {QStringLiteral("total_earned_toman"), plain ? 150000 : 0},
        {QStringLiteral("counts"), QJsonObject{{QStringLiteral("invited"), invited.size()}}},
        {QStringLiteral("invited"), invited}};
    m_answers->failing = place == QLatin1String("failed");
    m_signedIn.signIn();
    return true;
}

} // namespace pelmora::screenshot
