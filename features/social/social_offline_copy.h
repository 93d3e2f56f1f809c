#pragma once

#include "features/social/social_account.h"

#include <QList>

namespace pelmora {

class PreferencesFile;

/// The last list the service sent, kept under `social_accounts_cache` so the
/// channels show while the service cannot be reached.
namespace SocialOfflineCopy {

/// The kept list, read by the same rules as the service's; a missing copy,
/// one that is not JSON or not a list gives an empty list.
QList<SocialAccount> read(const PreferencesFile& preferences);

/// Replaces the kept list with `accounts`.
void write(PreferencesFile& preferences, const QList<SocialAccount>& accounts);

} // namespace SocialOfflineCopy

} // namespace pelmora
