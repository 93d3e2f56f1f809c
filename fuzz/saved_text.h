#pragma once

#include "platform/dns_switch/saved_dns_configuration.h"

#include <optional>

namespace pelmora::fuzz {

/// A switcher's saved configuration held in memory: what the input says was
/// saved, and what the switcher saves or forgets meanwhile.
class SavedText final : public SavedDnsConfiguration {
public:
    std::optional<QString> read() const override { return text; }
    std::optional<QString> save(const QString& saved) override {
        text = saved;
        return std::nullopt;
    }
    std::optional<QString> forget() override {
        text.reset();
        return std::nullopt;
    }
    std::optional<QString> text;
};

} // namespace pelmora::fuzz
