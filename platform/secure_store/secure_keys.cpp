/*
 * Collects the four key constants into one list for the store.
 */
#include "platform/secure_store/secure_keys.h"

namespace pelmora::SecureKeys {

QStringList all() {
    return {accessToken, refreshToken, resolverDohUrl, resolverDeviceId};
}

} // namespace pelmora::SecureKeys
