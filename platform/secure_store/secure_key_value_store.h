#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

namespace pelmora {

/// A failure of the operating system's protected storage (no keyring,
/// access denied, a locked store). The text is for the debug log and the
/// diagnostics report; it never contains a stored value.
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The current user's protected credential store: string keys to string
/// values. Every operation is asynchronous and may fail with
/// SecureStoreError; a missing key is not a failure.
class SecureKeyValueStore {
public:
    virtual ~SecureKeyValueStore() = default;

    /// The value, or none when the key is not stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    /// Removes one key; removing a missing key succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
    /// Removes every key of this program (the list the program gave the store).
    virtual QCoro::Task<void> deleteAll() = 0;
};

} // namespace pelmora
