#pragma once

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QObject>

namespace pelmora {

class PreferencesFile;

/// A notice the user sees once: pending while a boolean key of the
/// preferences store is true (a missing key or one of another type counts
/// as false).
///
/// The key is read once, at construction; afterwards `pending` changes only
/// through `dismiss`. Dismissing turns `pending` false at once (observers
/// are notified, so the router moves on without waiting for the disk) and
/// then removes the key, so the notice never comes back on a later start.
/// A removal that cannot be saved is logged; `pending` stays false for the
/// rest of the run all the same.
class PendingNotice : public QObject {
    Q_OBJECT
    /// Whether the notice is still to be shown.
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
public:
    PendingNotice(PreferencesFile& preferences, QLatin1StringView key, QObject* parent = nullptr);

    bool pending() const { return m_pending; }

    /// Turns `pending` false and removes the key; completes once the removal
    /// is on disk or its failure is logged. Never throws.
    QCoro::Task<void> dismiss();

Q_SIGNALS:
    void pendingChanged();

private:
    PreferencesFile& m_preferences;
    QLatin1StringView m_key;
    bool m_pending = false;
};

} // namespace pelmora
