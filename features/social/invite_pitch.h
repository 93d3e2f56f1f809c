#pragma once

#include <QObject>

namespace pelmora {
namespace InvitePitchNs {
Q_NAMESPACE
/// What the community invite speaks of. Ordered: the first invitation is
/// about outages, the one after one dismissal about releases, the one after
/// two about new services.
enum class InvitePitch {
    outages,
    releases,
    services,
};
Q_ENUM_NS(InvitePitch)
} // namespace InvitePitchNs
using InvitePitchNs::InvitePitch;

/// The pitch as QML reads it, under upper-case names.
namespace InvitePitchQmlNs {
Q_NAMESPACE
enum class Pitch {
    Outages = int(InvitePitch::outages),
    Releases = int(InvitePitch::releases),
    Services = int(InvitePitch::services),
};
Q_ENUM_NS(Pitch)
} // namespace InvitePitchQmlNs
static_assert(int(InvitePitchQmlNs::Pitch::Services) == int(InvitePitch::services) &&
                  int(InvitePitch::services) == 2,
              "every pitch has its QML twin");

} // namespace pelmora
