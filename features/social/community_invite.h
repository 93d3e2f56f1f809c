#pragma once

#include "features/social/invite_pitch.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

class PreferencesFile;

/// The invitation to follow the service's channels, on the home screen.
///
/// It is shown only after the user has connected successfully a few times,
/// never once they followed a channel from it, and with growing pauses after
/// each dismissal, giving up after the third. With nothing stored: shown at
/// the third connection (outages), 12 connections after the first dismissal
/// (releases), 30 after the second (services), never after the third.
///
/// Kept in the preferences: `successful_connects` (connections counted
/// towards the next invitation; it never passes the threshold),
/// `social_invite_joined`, `social_invite_dismissals` and
/// `social_invite_next_at` (the count at which the card shows next).
///
/// The state is a pitch or none (`state()`); QML reads `pitch` (an
/// InvitePitchQml value or undefined) and the pitch's `title`, `text` and
/// `icon` (empty when none).
class CommunityInvite : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant pitch READ qmlPitch NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY stateChanged)
public:
    /// The pause, in counted connections, after dismissal number d + 1.
    static constexpr int kPauses[] = {12, 30, 60};
    static constexpr int kMaxDismissals = 3;
    static constexpr int kFirstAt = 3;

    /// The stored counters, each with its default when missing.
    struct Counters {
        qint64 connects = 0;
        bool joined = false;
        qint64 dismissals = 0;
        qint64 nextAt = kFirstAt;

        static Counters read(const PreferencesFile& preferences);
    };

    /// The pitch due at `connects` counted connections under `counters`.
    static std::optional<InvitePitch> decide(const Counters& counters, qint64 connects);

    /// Reads the counters and decides from the stored count.
    explicit CommunityInvite(PreferencesFile& preferences, QObject* parent = nullptr);

    std::optional<InvitePitch> state() const { return m_state; }

    /// What the connection engine says, on every change of its state and
    /// once when subscribing: whether its phase is `connected`. Only a
    /// change into connected (or a first report of connected) counts a
    /// connection; connected after connected counts none.
    void connectionChanged(bool connected);
    /// One more successful connection, counted up to the threshold.
    void recordConnection();
    /// The user followed a channel from the card: no more invitations.
    Q_INVOKABLE void joined();
    /// The card's close button: the next invitation waits longer.
    Q_INVOKABLE void dismiss();

    QVariant qmlPitch() const;
    QString title() const;
    QString text() const;
    QString icon() const;

    static QString titleOf(InvitePitch pitch);
    static QString textOf(InvitePitch pitch);
    static QString iconOf(InvitePitch pitch);

Q_SIGNALS:
    void stateChanged();

private:
    void setState(std::optional<InvitePitch> state);

    PreferencesFile& m_preferences;
    std::optional<InvitePitch> m_state;
    std::optional<bool> m_connected;
};

} // namespace pelmora
