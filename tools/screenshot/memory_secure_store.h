/*
 * Implements the secure key-value store over a QHash held in memory: each method finishes its work
 * on the hash before its co_return and awaits nothing, and nothing outlives the object.
 */
#pragma once

#include "platform/secure_store/secure_key_value_store.h"

#include <QHash>

namespace pelmora::screenshot {

/// The secure store of the pictures: held in memory, never failing.
class MemorySecureStore final : public SecureKeyValueStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        // A missing key gives nullopt, while a stored empty string still comes back as a value.
        co_return m_values.contains(key) ? std::optional(m_values.value(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, QString value) override {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        m_values.remove(key);
        co_return;
    }
    QCoro::Task<void> deleteAll() override {
        m_values.clear();
        co_return;
    }

private:
    QHash<QString, QString> m_values;
};

} // namespace pelmora::screenshot
