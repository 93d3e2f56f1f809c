#pragma once

#include "core/storage/preferences_file.h"

#include <QLatin1StringView>

namespace pelmora::DnsHelperState {

// Where the privileged DNS helper keeps the resolver file's previous state:
// one JSON file, root's to write and everyone's to read, holding the saved
// configuration under one key (as the program's preferences file does).
inline constexpr QLatin1StringView directory{"/var/lib/pelmora-dns"};
inline constexpr QLatin1StringView file{"/var/lib/pelmora-dns/saved-dns.json"};
inline constexpr QLatin1StringView savedKey{"linux_resolv_previous"};

/// Whether the helper holds a saved configuration now, read the way the
/// helper wrote it (without privileges; a missing or unreadable file holds
/// none).
inline bool holdsSaved() {
    return PreferencesFile::open(QString(file))->readString(savedKey).has_value();
}

} // namespace pelmora::DnsHelperState
