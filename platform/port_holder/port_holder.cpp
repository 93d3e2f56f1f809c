/*
 * Logs a failed lookup under the pelmora.portholder category and recognises service hosts and
 * other copies of this program by name.
 */
#include "platform/port_holder/port_holder.h"

#include <QLoggingCategory>

namespace pelmora {
namespace {
Q_LOGGING_CATEGORY(lcPortHolder, "pelmora.portholder")
} // namespace

void PortHolderLookup::logUnidentified(const QString& reason) {
    qCWarning(lcPortHolder, "port holder: could not be identified — %s", qUtf8Printable(reason));
}

bool PortHolder::isWindowsService() const {
    return name.toLower() == QLatin1String("svchost");
}

bool PortHolder::isOurself() const {
    // A substring match in any letter case.
    return name.toLower().contains(QLatin1String("pelmora"));
}

} // namespace pelmora
