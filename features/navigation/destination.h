#pragma once

#include "core/auth/session_controller.h"
#include "features/gate/app_status.h"

#include <QString>
#include <optional>

namespace pelmora {

/// Where the user may be, given where they are: the path to go to, or none
/// to stay. The first rule that matches decides:
///
/// 1. the gate has not answered: the splash;
/// 2. blocked: `/blocked`; 3. maintenance: `/maintenance`; 4. a forced
///    update: `/update`;
/// 5. signed out: `/welcome` while the upgrade notice is pending, else
///    `/intro` while the intro is pending, else `/sign-in`;
/// 6. signed in on a destination outside the shell: `/home`;
/// 7. otherwise stay.
///
/// Going to the path the user is already on is staying. `location` is the
/// path without its query. Pure: the router runs it again on every change
/// of the gate, the session or an onboarding flag.
std::optional<QString> resolveDestination(const QString& location, bool introPending,
                                          bool upgradeNoticePending, SessionStatus session,
                                          const std::optional<AppStatus>& gate);

} // namespace pelmora
