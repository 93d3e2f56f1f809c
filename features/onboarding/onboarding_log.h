#pragma once

#include <QLoggingCategory>

// The onboarding feature's log lines start with "onboarding: ".
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
