#pragma once

#include "platform/secure_store/secure_key_value_store.h"

#include <QHash>
#include <QStringList>

namespace pelmora::test {

/// A secure store held in memory, for unit tests. Each operation can be set
/// to fail, to reach the callers' error paths. Each keyed operation is
/// recorded in `operations` ("read {key}", "write {key}", "remove {key}")
/// before it runs, so a test can check the order of a caller's operations.
class InMemorySecureStore final : public SecureKeyValueStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> deleteAll() override;

    QHash<QString, QString> values;
    QStringList operations;
    bool failReads = false;
    bool failWrites = false;
    bool failDeletes = false;
    int deleteAllCalls = 0;
};

} // namespace pelmora::test
