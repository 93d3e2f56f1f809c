/*
 * Defines the lcIdentity logging category, named pelmora.identity.
 */
#include "features/identity/identity_log.h"

Q_LOGGING_CATEGORY(lcIdentity, "pelmora.identity")
