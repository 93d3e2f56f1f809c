#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/invoice.h"
#include "features/billing/paged.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class BillingRepository;
class SessionController;

/// The account's invoices, page by page (20 to a page, newest first, as the
/// service sends them), held for the rest of the run once fetched.
///
/// - `ensureLoaded` fetches the first page unless it is held or a fetch
///   runs; `refresh` fetches it again, the older data shown meanwhile, and
///   ends with the new page or the failure (the older data goes).
/// - `loadMore` appends the next page (from the number held) while fewer
///   invoices are held than the service counts, taking the new page's
///   total; its failure passes to the caller and changes nothing.
/// - `invalidate` (after a payment) fetches again at once when something is
///   held or fetched, so a list beneath the invoice in the stack is current
///   when the user comes back; with nothing held it does nothing.
/// - Signing out forgets everything and drops what still runs.
///
/// QML reads `status` (a LoadStatus), `page` (an InvoiceList; undefined
/// before data) and `loadingMore`; `more()` runs loadMore and reports a
/// failure through `moreFailed`.
class InvoicesController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    /// The InvoiceList shown, or undefined.
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    /// A further page is being fetched.
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)
public:
    InvoicesController(BillingRepository& repository, SessionController& session,
                       QObject* parent = nullptr);

    const LoadState<Paged<Invoice>>& state() const { return m_state; }

    /// Fetches unless data is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches the first page again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// Fetches again at once when data is held or a fetch runs.
    Q_INVOKABLE void invalidate();
    /// Runs loadMore unless one runs; a failure is reported through
    /// `moreFailed`.
    Q_INVOKABLE void more();

    /// The whole fetch of the first page, for callers that wait for it.
    QCoro::Task<void> load();
    /// With data and fewer invoices held than the service counts: the next
    /// page, appended. Otherwise nothing. A failure passes to the caller
    /// and changes nothing.
    QCoro::Task<void> loadMore();

    QVariant qmlStatus() const;
    QVariant qmlPage() const;
    bool loadingMore() const { return m_loadingMore; }

Q_SIGNALS:
    void stateChanged();
    void loadingMoreChanged();
    /// A further page asked through `more` failed; `message` says why.
    void moreFailed(const QString& message);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    QCoro::Task<void> runMore(Guard::Ticket ticket);
    void setState(LoadState<Paged<Invoice>> state);
    void setLoadingMore(bool loading);
    void forget();

    BillingRepository& m_repository;
    LoadState<Paged<Invoice>> m_state;
    bool m_loadingMore = false;
    Guard m_fetches;
    Guard m_more;
};

} // namespace pelmora
