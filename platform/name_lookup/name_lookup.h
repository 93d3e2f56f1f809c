#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <chrono>

namespace pelmora {

/// The operating system's own name resolution, with a time limit.
class NameLookup {
public:
    virtual ~NameLookup() = default;

    /// The addresses of `name`, IPv4 first; empty when the name does not
    /// resolve, the lookup fails or `limit` runs out. Never throws.
    virtual QCoro::Task<QList<QHostAddress>> lookup(QString name,
                                                    std::chrono::milliseconds limit) = 0;
};

} // namespace pelmora
