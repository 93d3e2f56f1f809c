#include "platform/secure_store/platform_secure_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace pelmora {
namespace {

/// Starts `job` and waits for it to finish. The job is owned here, so it is
/// freed on every path (QtKeychain's auto-delete is switched off).
template <typename JobT> QCoro::Task<void> run(JobT& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

SecureStoreError failure(const char* operation, const QString& key, const QKeychain::Job& job) {
    return SecureStoreError(QStringLiteral("secure store %1 of %2 failed: %3 (%4)")
                                .arg(QLatin1String(operation), key, job.errorString())
                                .arg(int(job.error()))
                                .toStdString());
}

} // namespace

PlatformSecureStore::PlatformSecureStore(QStringList ownKeys, QString service)
    : m_ownKeys(std::move(ownKeys))
    , m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> PlatformSecureStore::read(QString key) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw failure("read", key, job);
    co_return job.textData();
}

QCoro::Task<void> PlatformSecureStore::write(QString key, QString value) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        throw failure("write", key, job);
}

QCoro::Task<void> PlatformSecureStore::remove(QString key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw failure("delete", key, job);
}

QCoro::Task<void> PlatformSecureStore::deleteAll() {
    for (const QString& key : m_ownKeys)
        co_await remove(key);
}

} // namespace pelmora
