#include "features/shell/start_hidden.h"

#include <algorithm>

namespace pelmora {

bool startsHidden(const QStringList& arguments, bool startMinimisedPreference) {
    if (startMinimisedPreference)
        return true;
    // argv[0] is the program itself, whatever it happens to be called.
    return std::any_of(arguments.cbegin() + std::min<qsizetype>(arguments.size(), 1),
                       arguments.cend(),
                       [](const QString& argument) { return argument == minimisedArgument; });
}

} // namespace pelmora
