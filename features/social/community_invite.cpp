/*
 * Decides when the home-screen invitation appears and with which pitch, keeping every counter in
 * the preferences and rereading them on each change. connectionChanged turns connection reports
 * into recordConnection calls, which count up to the stored threshold; dismiss moves the threshold
 * on by the next pause and joined ends invitations. setState emits stateChanged only on a real
 * change, and the QML properties derive title, text and icon from the current pitch.
 */
#include "features/social/community_invite.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/social/social_texts.h"

#include <algorithm>

namespace pelmora {

CommunityInvite::Counters CommunityInvite::Counters::read(const PreferencesFile& preferences) {
    return Counters{
        .connects = preferences.readInt(PrefKeys::successfulConnects).value_or(0),
        .joined = preferences.readBool(PrefKeys::socialInviteJoined).value_or(false),
        .dismissals = preferences.readInt(PrefKeys::socialInviteDismissals).value_or(0),
        .nextAt = preferences.readInt(PrefKeys::socialInviteNextAt).value_or(kFirstAt),
    };
}

// Gives none once joined, after the last dismissal, or below the threshold; otherwise the
// dismissal count picks the pitch: 0 gives outages, 1 releases, 2 services.
std::optional<InvitePitch> CommunityInvite::decide(const Counters& counters, qint64 connects) {
    if (counters.joined || counters.dismissals >= kMaxDismissals)
        return std::nullopt;
    if (connects < counters.nextAt)
        return std::nullopt;
    // dismissals lies in 0..2 here; a negative stored value counts as 0.
    const qint64 position = std::max<qint64>(counters.dismissals, 0) % 3;
    return InvitePitch(int(position));
}

CommunityInvite::CommunityInvite(PreferencesFile& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences) {
    const Counters counters = Counters::read(m_preferences);
    m_state = decide(counters, counters.connects);
}

void CommunityInvite::connectionChanged(bool connected) {
    // Comparing with != true makes the empty initial value act like disconnected.
    const bool becameConnected = connected && m_connected != true;
    m_connected = connected;
    if (becameConnected)
        recordConnection();
}

void CommunityInvite::recordConnection() {
    const Counters counters = Counters::read(m_preferences);
    if (counters.joined || counters.dismissals >= kMaxDismissals)
        return;
    const qint64 connects = counters.connects + 1;
    // The count never passes the threshold: once there, connections change
    // nothing until a dismissal moves the threshold on.
    if (counters.nextAt < connects)
        return;
    // With nothing stored the count goes 1, 2, 3; at 3 decide gives outages, and later connections
    // leave the count at 3 until a dismissal.
    m_preferences.setInt(PrefKeys::successfulConnects, connects);
    setState(decide(counters, connects));
}

void CommunityInvite::joined() {
    setState(std::nullopt);
    m_preferences.setBool(PrefKeys::socialInviteJoined, true);
}

void CommunityInvite::dismiss() {
    setState(std::nullopt);
    const Counters counters = Counters::read(m_preferences);
    const qint64 dismissals = counters.dismissals + 1;
    m_preferences.setInt(PrefKeys::socialInviteDismissals, dismissals);
    // kPauses is indexed by the old count, which the guard keeps within 0..2; e.g. the first
    // dismissal at count 3 sets the threshold to 15, the second at 15 sets it to 45.
    if (counters.dismissals >= 0 && dismissals <= kMaxDismissals)
        m_preferences.setInt(PrefKeys::socialInviteNextAt,
                             counters.connects + kPauses[counters.dismissals]);
}

QVariant CommunityInvite::qmlPitch() const {
    // The pitch becomes its QML twin, whose values match by the static_assert in invite_pitch.h;
    // none gives an undefined QVariant.
    return m_state ? QVariant::fromValue(InvitePitchQmlNs::Pitch(int(*m_state))) : QVariant();
}

QString CommunityInvite::title() const {
    return m_state ? titleOf(*m_state) : QString();
}

QString CommunityInvite::text() const {
    return m_state ? textOf(*m_state) : QString();
}

QString CommunityInvite::icon() const {
    return m_state ? iconOf(*m_state) : QString();
}

QString CommunityInvite::titleOf(InvitePitch pitch) {
    switch (pitch) {
    case InvitePitch::outages:
        return SocialTexts::outagesTitle();
    case InvitePitch::releases:
        return SocialTexts::releasesTitle();
    case InvitePitch::services:
        return SocialTexts::servicesTitle();
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QString CommunityInvite::textOf(InvitePitch pitch) {
    switch (pitch) {
    case InvitePitch::outages:
        return SocialTexts::outagesText();
    case InvitePitch::releases:
        return SocialTexts::releasesText();
    case InvitePitch::services:
        return SocialTexts::servicesText();
    }
    return {};
}

QString CommunityInvite::iconOf(InvitePitch pitch) {
    switch (pitch) {
    case InvitePitch::outages:
        return QStringLiteral("campaign");
    case InvitePitch::releases:
        return QStringLiteral("new_releases");
    case InvitePitch::services:
        return QStringLiteral("explore");
    }
    return {};
}

void CommunityInvite::setState(std::optional<InvitePitch> state) {
    // Equal states emit nothing, e.g. joined after a dismissal has already cleared the card.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace pelmora
