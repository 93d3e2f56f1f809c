/*
 * Defines the account feature's logging category under the name pelmora.account.
 */
#include "features/account/account_log.h"

Q_LOGGING_CATEGORY(lcAccount, "pelmora.account")
