#pragma once

#include "platform/secure_store/secure_key_value_store.h"

#include <QStringList>

namespace pelmora {

/// The secure store backed by the system keychain through QtKeychain:
/// Credential Manager (DPAPI-protected, current user) on Windows, the
/// Secret Service on Linux. The plain-file fallback of the library is never
/// enabled: without a keyring every operation fails with SecureStoreError.
class PlatformSecureStore final : public SecureKeyValueStore {
public:
    /// `ownKeys` are every key this program keeps (what deleteAll removes);
    /// `service` names this program's entries in the keychain.
    explicit PlatformSecureStore(QStringList ownKeys,
                                 QString service = QStringLiteral("PelmoraDNS"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> deleteAll() override;

private:
    QStringList m_ownKeys;
    QString m_service;
};

} // namespace pelmora
