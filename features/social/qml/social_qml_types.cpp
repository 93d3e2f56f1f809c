/*
 * Supplies the QML singletons' instances: the controller and the invite are handed out from the
 * objects given earlier through provide, one per type, while SocialTexts gets a fresh object on
 * each create call.
 */
#include "features/social/qml/social_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void SocialLinksControllerForeign::provide(SocialLinksController* controller) {
    ProvidedSingleton<SocialLinksController>::provide(controller);
}
SocialLinksController* SocialLinksControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SocialLinksController>::handOut("SocialLinksController");
}

void CommunityInviteForeign::provide(CommunityInvite* invite) {
    ProvidedSingleton<CommunityInvite>::provide(invite);
}
CommunityInvite* CommunityInviteForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<CommunityInvite>::handOut("CommunityInvite");
}

SocialTexts* SocialTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new SocialTexts;
}

} // namespace pelmora::qml
