#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace pelmora {

/// The process that holds the DNS port, as the system names it. What the
/// user can do about it is worded by the error presenter (core/errors).
struct PortHolder {
    QString name; ///< process name without a file extension
    qint64 pid = 0;
    /// The Windows service the process runs, when the system names one
    /// (inside a service host, "SharedAccess", "hns", …); none elsewhere.
    std::optional<QString> service = {};

    /// A Windows service host ("svchost"), whichever service it runs.
    bool isWindowsService() const;
    /// Another copy of this program.
    bool isOurself() const;

    friend bool operator==(const PortHolder&, const PortHolder&) = default;
};

/// Finds who holds port 53. Failing to find out is never an error of its
/// own: it gives none.
class PortHolderLookup {
public:
    virtual ~PortHolderLookup() = default;
    virtual QCoro::Task<std::optional<PortHolder>> forPort() = 0;

protected:
    /// Logs why a lookup gave none, in the one wording every lookup uses:
    /// "port holder: could not be identified — {reason}".
    static void logUnidentified(const QString& reason);
};

} // namespace pelmora
