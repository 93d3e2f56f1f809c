#pragma once

#include "platform/name_lookup/name_lookup.h"

namespace pelmora {

/// Lookups through the system resolver (getaddrinfo and its equivalents),
/// so they follow the machine's DNS settings exactly as other programs do.
class SystemNameLookup final : public NameLookup {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString name, std::chrono::milliseconds limit) override;
};

} // namespace pelmora
