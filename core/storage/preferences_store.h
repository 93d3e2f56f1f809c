#pragma once

#include "core/storage/preferences.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class PreferencesFile;

/// Reads and writes the Preferences record in the preferences store.
class PreferencesStore {
public:
    explicit PreferencesStore(PreferencesFile& file)
        : m_file(file) {}

    /// Synchronous; a missing key takes its default.
    Preferences read() const;

    /// Writes all seven keys in the registry's order; completes when they are
    /// on disk and throws PreferencesWriteError when the save failed.
    QCoro::Task<void> write(Preferences preferences);

private:
    PreferencesFile& m_file;
};

} // namespace pelmora
