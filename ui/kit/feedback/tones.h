#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The tone of a snack message.
enum class SnackTone {
    neutral,
    success,
    failure,
};

/// The tone of an inline message panel.
enum class MessageTone {
    error,
    warning,
    info,
};

/// `VSnackTone.Success` and the other snack tones, as QML reads them.
namespace SnackToneQmlNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(VSnackTone)
enum Tone {
    Neutral = int(SnackTone::neutral),
    Success = int(SnackTone::success),
    Failure = int(SnackTone::failure),
};
Q_ENUM_NS(Tone)
} // namespace SnackToneQmlNs
static_assert(int(SnackToneQmlNs::Failure) == int(SnackTone::failure) &&
                  int(SnackTone::failure) == 2,
              "every snack tone has its QML twin");

/// `MessageTone.Warning` and the other message tones, as QML reads them.
namespace MessageToneQmlNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(MessageTone)
enum Tone {
    Error = int(MessageTone::error),
    Warning = int(MessageTone::warning),
    Info = int(MessageTone::info),
};
Q_ENUM_NS(Tone)
} // namespace MessageToneQmlNs
static_assert(int(MessageToneQmlNs::Info) == int(MessageTone::info) && int(MessageTone::info) == 2,
              "every message tone has its QML twin");

} // namespace pelmora
