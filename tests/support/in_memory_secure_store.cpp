/*
 * Serves the secure-store interface from the public `values` hash. Each keyed call first appends
 * its entry to `operations`, then fails with SecureStoreError when its flag is set, and only then
 * touches the hash, so a refused call is still recorded but changes nothing.
 */
#include "tests/support/in_memory_secure_store.h"

namespace pelmora::test {

QCoro::Task<std::optional<QString>> InMemorySecureStore::read(QString key) {
    operations.append(QStringLiteral("read ") + key);
    if (failReads)
        throw SecureStoreError("read refused by the test");
    const auto it = values.constFind(key);
    // A missing key answers nullopt rather than failing.
    if (it == values.cend())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> InMemorySecureStore::write(QString key, QString value) {
    operations.append(QStringLiteral("write ") + key);
    if (failWrites)
        throw SecureStoreError("write refused by the test");
    values.insert(key, value);
    co_return;
}

QCoro::Task<void> InMemorySecureStore::remove(QString key) {
    operations.append(QStringLiteral("remove ") + key);
    if (failDeletes)
        throw SecureStoreError("delete refused by the test");
    values.remove(key);
    co_return;
}

QCoro::Task<void> InMemorySecureStore::deleteAll() {
    // deleteAll is counted in deleteAllCalls, not recorded in `operations`, and shares failDeletes
    // with remove.
    ++deleteAllCalls;
    if (failDeletes)
        throw SecureStoreError("delete refused by the test");
    // Everything this store holds is the program's own.
    values.clear();
    co_return;
}

} // namespace pelmora::test
