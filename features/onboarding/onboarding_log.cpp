/*
 * Defines the onboarding feature's logging category under the name pelmora.onboarding.
 */
#include "features/onboarding/onboarding_log.h"

Q_LOGGING_CATEGORY(lcOnboarding, "pelmora.onboarding")
