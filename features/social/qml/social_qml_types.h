#pragma once

// What QML sees of the social feature, declared for the module
// Pelmora.Social so that qmllint and the QML compiler know every type. The
// C++ classes themselves stay free of QML registration.

#include "features/social/community_invite.h"
#include "features/social/invite_pitch.h"
#include "features/social/social_account.h"
#include "features/social/social_links_controller.h"
#include "features/social/social_texts.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `SocialLinksController`: the channels shown and the way to
/// open one. Handed over by the composition root (or a test) before any QML
/// imports the module.
struct SocialLinksControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SocialLinksController)
    QML_NAMED_ELEMENT(SocialLinksController)
    QML_SINGLETON
public:
    static void provide(SocialLinksController* controller);
    static SocialLinksController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `CommunityInvite`: the pitch due, and joined / dismiss.
struct CommunityInviteForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CommunityInvite)
    QML_NAMED_ELEMENT(CommunityInvite)
    QML_SINGLETON
public:
    static void provide(CommunityInvite* invite);
    static CommunityInvite* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `SocialTexts`: the feature's Persian texts.
struct SocialTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SocialTexts)
    QML_NAMED_ELEMENT(SocialTexts)
    QML_SINGLETON
public:
    static SocialTexts* create(QQmlEngine*, QJSEngine*);
};

/// One channel, read through `SocialLinksController.accounts`.
struct SocialAccountForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SocialAccount)
    QML_VALUE_TYPE(socialAccount)
    QML_UNCREATABLE("accounts come from SocialLinksController.accounts")
};

/// `InvitePitch.Outages` and the other pitches.
namespace InvitePitchForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::InvitePitchQmlNs)
QML_NAMED_ELEMENT(InvitePitch)
} // namespace InvitePitchForeign

} // namespace pelmora::qml
