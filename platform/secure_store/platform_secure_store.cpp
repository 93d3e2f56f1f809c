/*
 * Implements the keychain store with one QtKeychain job per operation. Each job is awaited until
 * finished and turned into SecureStoreError on failure. stored() maps keys to keychain names.
 * Under prefixed naming, the first read, write or remove on a store object first runs
 * moveBareKeysOnce, which moves this program's bare-key entries to prefixed names and then writes
 * a marker entry.
 */
#include "platform/secure_store/platform_secure_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace pelmora {
namespace {

/// Starts `job` and waits for it to finish. The job is owned here, so it is
/// freed on every path (QtKeychain's auto-delete is switched off).
template <typename JobT> QCoro::Task<void> run(JobT& job) {
    // The job lives in the caller's coroutine frame, so QtKeychain must not delete it itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

SecureStoreError failure(const char* operation, const QString& key, const QKeychain::Job& job) {
    // Example text: secure store read of PelmoraDNS/auth_access_token failed: followed by the
    // library's message and the numeric code; the stored value is never part of it.
    return SecureStoreError(QStringLiteral("secure store %1 of %2 failed: %3 (%4)")
                                .arg(QLatin1String(operation), key, job.errorString())
                                .arg(int(job.error()))
                                .toStdString());
}

} // namespace

PlatformSecureStore::Naming PlatformSecureStore::systemNaming() {
#ifdef Q_OS_WIN
    return Naming::prefixed;
#else
    return Naming::plain;
#endif
}

PlatformSecureStore::PlatformSecureStore(QStringList ownKeys, QString service, Naming naming)
    : m_ownKeys(std::move(ownKeys))
    , m_service(std::move(service))
    , m_naming(naming) {}

QString PlatformSecureStore::stored(const QString& key) const {
    // Example: service PelmoraDNS and key auth_access_token give PelmoraDNS/auth_access_token
    // under prefixed naming, and the key alone under plain naming.
    return m_naming == Naming::prefixed ? m_service + QLatin1Char('/') + key : key;
}

QCoro::Task<std::optional<QString>> PlatformSecureStore::readStored(QString name) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    co_await run(job);
    // A missing entry is an empty result, not an error.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw failure("read", name, job);
    co_return job.textData();
}

QCoro::Task<void> PlatformSecureStore::removeStored(QString name) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(name);
    co_await run(job);
    // Deleting an entry that is not there succeeds.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw failure("delete", name, job);
}

QCoro::Task<void> PlatformSecureStore::moveBareKeysOnce() {
    if (m_naming != Naming::prefixed || m_moved)
        co_return;
    // (Arguments of awaited calls are locals: GCC 12 mishandles temporaries
    // inside co_await expressions.)
    const QString marker = stored(QStringLiteral("keys_prefixed"));
    // The marker is itself a prefixed entry; its presence means an earlier run finished the move.
    const std::optional<QString> done = co_await readStored(marker);
    if (!done) {
        // Only this program's own keys move, each prefixed copy written
        // before its bare entry goes, so a failure in between loses nothing;
        // the marker keeps later runs from ever touching bare keys again.
        for (const QString& key : std::as_const(m_ownKeys)) {
            const std::optional<QString> bare = co_await readStored(key);
            if (!bare)
                continue;
            const QString prefixed = stored(key);
            const std::optional<QString> already = co_await readStored(prefixed);
            // An existing prefixed value wins over the bare one, which is removed all the same.
            if (!already)
                co_await writeStored(prefixed, *bare);
            co_await removeStored(key);
        }
        const QString yes = QStringLiteral("1");
        co_await writeStored(marker, yes);
    }
    // Reached only when every step succeeded: an exception leaves m_moved false, so the next
    // operation retries the move.
    m_moved = true;
}

QCoro::Task<std::optional<QString>> PlatformSecureStore::read(QString key) {
    co_await moveBareKeysOnce();
    const QString name = stored(key);
    co_return co_await readStored(name);
}

QCoro::Task<void> PlatformSecureStore::write(QString key, QString value) {
    co_await moveBareKeysOnce();
    const QString name = stored(key);
    co_await writeStored(name, std::move(value));
}

QCoro::Task<void> PlatformSecureStore::writeStored(QString name, QString value) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(name);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        throw failure("write", name, job);
}

QCoro::Task<void> PlatformSecureStore::remove(QString key) {
    co_await moveBareKeysOnce();
    const QString name = stored(key);
    co_await removeStored(name);
}

QCoro::Task<void> PlatformSecureStore::deleteAll() {
    // Each removal goes through remove(), so names are mapped and the move runs first; a failure
    // stops the loop at that key.
    for (const QString& key : m_ownKeys)
        co_await remove(key);
}

} // namespace pelmora
