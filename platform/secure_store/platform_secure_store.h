#pragma once

#include "platform/secure_store/secure_key_value_store.h"

#include <QStringList>

namespace pelmora {

/// The secure store backed by the system keychain through QtKeychain:
/// Credential Manager (DPAPI-protected, current user) on Windows, the
/// Secret Service on Linux. The plain-file fallback of the library is never
/// enabled: without a keyring every operation fails with SecureStoreError.
///
/// Credential Manager ignores the service name and files an entry under its
/// key alone, so a generic key ("auth_access_token") could meet another
/// program's credential. There the keys are stored as "{service}/{key}";
/// a credential still stored under the bare key by an earlier version is
/// moved to the prefixed name the first time it is read.
class PlatformSecureStore final : public SecureKeyValueStore {
public:
    /// How keys are named in the keychain.
    enum class Naming {
        plain,    ///< the key itself (the Secret Service keeps the service apart)
        prefixed, ///< "{service}/{key}", moving the program's bare-key entries once
    };
    /// This system's naming: prefixed on Windows, plain elsewhere.
    static Naming systemNaming();

    /// `ownKeys` are every key this program keeps (what deleteAll removes);
    /// `service` names this program's entries in the keychain.
    explicit PlatformSecureStore(QStringList ownKeys,
                                 QString service = QStringLiteral("PelmoraDNS"),
                                 Naming naming = systemNaming());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> deleteAll() override;

private:
    QString stored(const QString& key) const;
    QCoro::Task<void> moveBareKeysOnce();
    QCoro::Task<std::optional<QString>> readStored(QString name);
    QCoro::Task<void> writeStored(QString name, QString value);
    QCoro::Task<void> removeStored(QString name);

    QStringList m_ownKeys;
    QString m_service;
    Naming m_naming;
    bool m_moved = false;
};

} // namespace pelmora
