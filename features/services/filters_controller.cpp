/*
 * Runs the filters screen: loads go through a HeldLoad, and each switch becomes a write queued in
 * a WriteQueue under the category key or the safe-search key, so the queue's busy keys mark which
 * rows wait for a reply. QML calls setCategory or setSafeSearch, which detach a reporting wrapper
 * around applyCategory or applySafeSearch. Each write's send runs when the queue reaches it, then
 * passes the service's reply to applyWrite. The Guard m_writes is shared by sends and reports, so
 * after forget() no reply is applied and no failure is shown.
 */
#include "features/services/filters_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/services/filters_page.h"
#include "features/services/services_repository.h"

#include <QSet>

namespace pelmora {

FiltersController::FiltersController(ServicesRepository& repository, SessionController& session,
                                     RetrySleeper sleeper, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_load([&repository] { return repository.filters(); }, std::move(sleeper),
             [this] { Q_EMIT stateChanged(); }) {
    connect(&m_queue, &WriteQueue::busyChanged, this, &FiltersController::stateChanged);
    // Signing out calls forget(), so the next account never sees this account's filters or pending
    // writes.
    session.join(this, [this] { forget(); });
}

void FiltersController::ensureLoaded() {
    m_load.ensureLoaded();
}

void FiltersController::refresh() {
    m_load.refresh();
}

void FiltersController::setCategory(const QString& category, bool on) {
    detach(reporting(applyCategory(category, on)));
}

void FiltersController::setSafeSearch(bool on) {
    detach(reporting(applySafeSearch(on)));
}

QCoro::Task<void> FiltersController::applyCategory(QString category, bool on) {
    // With no state loaded, there is no enabled set to derive a complete category list from, so
    // the switch is dropped rather than sending a partial list.
    if (!state().data())
        co_return;
    HeldLoad<FiltersState>& load = m_load;
    Write what;
    // Derived when the write runs, from the state the previous write left.
    what.categories = [&load, category, on]() -> std::optional<QStringList> {
        if (!load.state().data())
            return std::nullopt;
        return load.state().data()->categoriesWith(category, on);
    };
    co_await write(category, what);
}

QCoro::Task<void> FiltersController::applySafeSearch(bool on) {
    Write what;
    what.safeSearch = on;
    const QString key = FiltersState::safeSearchKey();
    co_await write(key, what);
}

QCoro::Task<void> FiltersController::write(QString key, Write what) {
    const Guard::Ticket ticket = m_writes.ticket();
    ServicesRepository& repository = m_repository;
    HeldLoad<FiltersState>& load = m_load;
    const auto send = [&repository, &load, ticket, what]() -> QCoro::Task<void> {
        std::optional<QStringList> categories;
        if (what.categories) {
            // A cancelled ticket means forget() ran, so no request is sent. Example: with [ads]
            // enabled, switching on adult and then gambling derives [ads, adult], and then [ads,
            // adult, gambling] from the first reply.
            categories = ticket ? what.categories() : std::nullopt;
            if (!categories)
                co_return; // the state was forgotten meanwhile: nothing to derive from
        }
        const FiltersState reply = co_await repository.applyFilters(categories, what.safeSearch);
        // applyWrite also counts the write, so a read started before it drops its possibly older
        // reply.
        if (ticket)
            load.applyWrite(reply);
    };
    co_await m_queue.run(key, send);
}

QCoro::Task<void> FiltersController::reporting(QCoro::Task<void> write) {
    // The ticket is taken before awaiting, so a failure of a write begun before sign-out is not
    // reported afterwards; only ApiException is caught here.
    const Guard::Ticket ticket = m_writes.ticket();
    std::optional<QString> failure;
    try {
        co_await std::move(write);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    if (ticket && failure)
        Q_EMIT writeFailed(*failure);
}

QVariant FiltersController::qmlPage() const {
    if (!state().data())
        return {};
    const QList<QString> keys = m_queue.busyKeys();
    // Converted to a set for the per-row lookups in FiltersPage::of.
    const QSet<QString> busy(keys.cbegin(), keys.cend());
    return QVariant::fromValue(FiltersPage::of(*state().data(), busy));
}

QVariant FiltersController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(state()));
}

void FiltersController::forget() {
    // The write guard is cancelled first, so a send still running skips applyWrite on the cleared
    // load.
    m_writes.cancel();
    m_queue.forget();
    m_load.forget();
}

} // namespace pelmora
