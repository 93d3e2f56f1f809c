#pragma once

#include "core/async/detach.h"
#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "core/network/api_retry.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <utility>

namespace pelmora {

/// Data of type T that a controller holds for the rest of the run: loaded on
/// first use (retried under the policy for failed loads), loaded again on
/// `refresh` (not retried), and replaced by the replies of accepted writes.
///
/// A refresh never undoes an accepted write: the reply of a read requested
/// before the last applied write is dropped, since it may predate it. A new
/// read supersedes one still running; a failed read keeps the data beside
/// the failure. `changed` runs after every change of the state.
template <typename T> class HeldLoad {
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    HeldLoad(Fetch fetch, RetrySleeper sleeper, std::function<void()> changed)
        : m_fetch(std::move(fetch))
        , m_sleeper(std::move(sleeper))
        , m_changed(std::move(changed)) {}

    const LoadState<T>& state() const { return m_state; }

    /// Loads unless data is held or a load runs.
    void ensureLoaded() {
        if (m_state.data() || m_state.isLoading())
            return;
        start(true);
    }
    /// Loads again, once.
    void refresh() { start(false); }
    /// A write's reply: the service's state as it now stands.
    void applyWrite(T data) {
        ++m_writesApplied;
        update(m_state.withData(std::move(data)));
    }
    /// Forgets the data and drops every read and write reply still due.
    void forget() {
        m_reads.cancel();
        ++m_writesApplied;
        update(LoadState<T>());
    }

private:
    void start(bool retried) {
        m_reads.cancel();
        update(m_state.loading());
        detach(load(retried, m_reads.ticket(), m_writesApplied));
    }

    QCoro::Task<void> load(bool retried, Guard::Ticket ticket, quint64 writesBefore) {
        std::optional<T> loaded;
        std::optional<LoadFailure> failure;
        try {
            if (retried) {
                const Fetch fetch = m_fetch;
                loaded = co_await retrying<T>(fetch, m_sleeper);
            } else {
                loaded = co_await m_fetch();
            }
        } catch (const ApiException& e) {
            failure = LoadFailure{presentError(e)};
        } catch (const std::exception&) {
            failure = LoadFailure{};
        }
        if (!ticket)
            co_return;
        if (m_writesApplied != writesBefore && m_state.data()) {
            // A write was applied while this read was under way: its reply
            // may predate the write, and the write's reply is newer.
            LoadState<T> settled = m_state;
            if (settled.data())
                settled = settled.succeeded(*settled.data());
            update(settled);
            co_return;
        }
        update(loaded ? m_state.succeeded(*loaded) : m_state.failed(*failure));
    }

    void update(LoadState<T> next) {
        if (next == m_state)
            return;
        m_state = std::move(next);
        m_changed();
    }

    Fetch m_fetch;
    RetrySleeper m_sleeper;
    std::function<void()> m_changed;
    LoadState<T> m_state;
    quint64 m_writesApplied = 0;
    Guard m_reads;
};

} // namespace pelmora
