#pragma once

#include "platform/dns_switch/saved_dns_configuration.h"

#include <QLatin1StringView>

namespace pelmora {

class PreferencesFile;

/// Keeps a DNS switcher's saved configuration as one text value of the
/// preferences file (`windows_dns_previous` or `linux_resolv_previous`),
/// writing the file to disk before save() or forget() returns.
class SavedDnsInPreferences final : public SavedDnsConfiguration {
public:
    SavedDnsInPreferences(PreferencesFile& preferences, QLatin1StringView key)
        : m_preferences(preferences)
        , m_key(key) {}

    std::optional<QString> read() const override;
    std::optional<QString> save(const QString& text) override;
    std::optional<QString> forget() override;

private:
    PreferencesFile& m_preferences;
    QLatin1StringView m_key;
};

} // namespace pelmora
