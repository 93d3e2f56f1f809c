#pragma once

#include <QString>

namespace pelmora::DevicesTexts {

// The devices feature's own Persian texts, shown to the user as they are.
// Failed calls to the service are worded by the error presenter.

/// Registered, but the service gave back no usable address.
inline QString issuingUnavailable() {
    return QStringLiteral("سرور در حال حاضر نمی‌تواند نشانی "
                          "اختصاصی صادر کند. کمی بعد دوباره تلاش کنید.");
}
/// A rotation was asked for while this device has no address.
inline QString notEnrolled() {
    return QStringLiteral("این دستگاه هنوز ثبت نشده است.");
}
/// Rotated, but the service gave back no usable address.
inline QString rotateFailed() {
    return QStringLiteral("صدور نشانی تازه ممکن نشد.");
}

} // namespace pelmora::DevicesTexts
