#pragma once

#include "core/auth/token_store.h"
#include "features/account/account.h"
#include "features/account/sign_in_step.h"

#include <chrono>
#include <optional>

namespace pelmora {

/// What the service said about a mobile number.
struct PhoneOutcome {
    /// The number already has an account (no code was sent).
    bool hasAccount = false;
    /// How long before another code may be asked for, when a code was sent
    /// and the service said.
    std::optional<std::chrono::seconds> resendAfter;

    friend bool operator==(const PhoneOutcome&, const PhoneOutcome&) = default;
};

/// A one-time code the service sent.
struct OtpRequested {
    OtpPurpose purpose = OtpPurpose::login;
    std::optional<std::chrono::seconds> resendAfter;

    friend bool operator==(const OtpRequested&, const OtpRequested&) = default;
};

/// A successful sign-in: the session's tokens and who signed in.
struct SignedIn {
    TokenPair tokens;
    Account user;

    friend bool operator==(const SignedIn&, const SignedIn&) = default;
};

} // namespace pelmora
