#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/network/api_retry.h"
#include "features/services/filters_state.h"
#include "features/services/held_load.h"
#include "features/services/write_queue.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelmora {

class ServicesRepository;
class SessionController;

/// The account's content filters and safe search for the rest of the run:
/// loaded on first use, kept when the screen closes, changed one write at a
/// time through a WriteQueue, exactly as the services profile.
///
/// A category write sends the complete set of categories to be enabled,
/// derived when the write runs from the state the previous write left, so
/// two switches made before the first reply both stay. A safe-search write
/// sends only `safe_search`. Signing out forgets the state.
///
/// QML reads `page` (the screen's FiltersPage, undefined before the first
/// load) and `status` (a LoadStatus).
class FiltersController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
public:
    FiltersController(ServicesRepository& repository, SessionController& session,
                      RetrySleeper sleeper = realRetrySleeper(), QObject* parent = nullptr);

    const LoadState<FiltersState>& state() const { return m_load.state(); }

    Q_INVOKABLE void ensureLoaded();
    Q_INVOKABLE void refresh();
    /// Switches the category `category`; a service error is reported
    /// through `writeFailed`. Nothing happens when no state is loaded.
    Q_INVOKABLE void setCategory(const QString& category, bool on);
    /// Switches safe search; a service error is reported through
    /// `writeFailed`.
    Q_INVOKABLE void setSafeSearch(bool on);

    /// The writes themselves; a failure (ApiException) passes to the caller.
    QCoro::Task<void> applyCategory(QString category, bool on);
    QCoro::Task<void> applySafeSearch(bool on);

    bool isBusy(const QString& key) const { return m_queue.isBusy(key); }

    QVariant qmlPage() const;
    QVariant qmlStatus() const;

Q_SIGNALS:
    void stateChanged();
    /// A write asked from QML failed; `message` is the service's.
    void writeFailed(const QString& message);

private:
    struct Write {
        std::function<std::optional<QStringList>()> categories;
        std::optional<bool> safeSearch;
    };
    QCoro::Task<void> write(QString key, Write what);
    QCoro::Task<void> reporting(QCoro::Task<void> write);
    void forget();

    ServicesRepository& m_repository;
    HeldLoad<FiltersState> m_load;
    WriteQueue m_queue;
    Guard m_writes;
};

} // namespace pelmora
