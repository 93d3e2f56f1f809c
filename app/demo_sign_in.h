#pragma once

#include <QString>

namespace pelmora {

class IntroController;
class Router;
class SignInController;
class UpgradeNoticeController;

/// What the demo drives, as a person would.
struct DemoParts {
    SignInController& flow;
    Router& router;
    IntroController& intro;
    UpgradeNoticeController& upgradeNotice;
};

/// For the demo only, so that it opens on the signed-in home screen: the
/// introduction and the upgrade welcome are passed over when the router
/// shows them, and the first time it shows the sign-in screen the demo
/// signs in with `mobile` and `password` through the ordinary flow (the
/// number, then the password when the flow asks for it).
void signInForDemo(DemoParts parts, const QString& mobile, const QString& password);

} // namespace pelmora
