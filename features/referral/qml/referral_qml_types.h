#pragma once

// What QML sees of the referral feature, declared for the module
// Pelmora.Referral so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/referral/referral_controller.h"
#include "features/referral/referral_overview.h"
#include "features/referral/referral_page.h"
#include "features/referral/referral_texts.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `ReferralController`: the overview and the copies. Handed
/// over by the composition root (or a test) before any QML imports the
/// module.
struct ReferralControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ReferralController)
    QML_NAMED_ELEMENT(ReferralController)
    QML_SINGLETON
public:
    static void provide(ReferralController* controller);
    static ReferralController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `ReferralTexts`: the screen's Persian texts.
struct ReferralTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ReferralTexts)
    QML_NAMED_ELEMENT(ReferralTexts)
    QML_SINGLETON
public:
    static ReferralTexts* create(QQmlEngine*, QJSEngine*);
};

/// `ReferralTone.Good`, …
namespace ReferralToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ReferralToneQmlNs)
QML_NAMED_ELEMENT(ReferralTone)
} // namespace ReferralToneForeign

struct ReferralOverviewForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ReferralOverview)
    QML_VALUE_TYPE(referralOverview)
    QML_UNCREATABLE("overviews come from ReferralController.overview")
};

struct InviteeForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Invitee)
    QML_VALUE_TYPE(invitee)
    QML_UNCREATABLE("invitees come from a ReferralOverview")
};

struct ReferralPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ReferralPage)
    QML_VALUE_TYPE(referralPage)
    QML_UNCREATABLE("pages come from ReferralController.page")
};

struct InviteeRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InviteeRow)
    QML_VALUE_TYPE(inviteeRow)
    QML_UNCREATABLE("rows come from a ReferralPage")
};

} // namespace pelmora::qml
