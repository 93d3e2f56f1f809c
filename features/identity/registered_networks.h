#pragma once

#include "core/async/guard.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class IdentityRepository;
class IpRegistrar;

/// What the registered-networks screen reads and does beyond the
/// registrar: the registrar's status worded as a NetworksPage (undefined
/// until a status was fetched in this run), the status fetched when the
/// screen opens, and removing an address (then the status fetched again;
/// a refusal changes nothing and says why through `removeFailed`). One
/// removal at a time.
class RegisteredNetworks : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY pageChanged)
    Q_PROPERTY(bool removing READ removing NOTIFY removingChanged)
public:
    RegisteredNetworks(IpRegistrar& registrar, IdentityRepository& repository,
                       QObject* parent = nullptr);

    /// The screen opened: the status is fetched (the one shown stays).
    Q_INVOKABLE void opened();
    /// Removes the registered address `id` (ignored while one is removed).
    Q_INVOKABLE void remove(qint64 id);

    /// Removes `id`, then asks the registrar for the status again. A
    /// refusal passes to the caller.
    QCoro::Task<void> removeNow(qint64 id);

    bool removing() const { return m_removing; }
    QVariant qmlPage() const;

Q_SIGNALS:
    void pageChanged();
    void removingChanged();
    /// A removal was refused; `message` says why.
    void removeFailed(const QString& message);

private:
    QCoro::Task<void> runRemove(qint64 id, Guard::Ticket ticket);
    void setRemoving(bool removing);

    IpRegistrar& m_registrar;
    IdentityRepository& m_repository;
    bool m_removing = false;
    Guard m_alive;
};

} // namespace pelmora
