#pragma once

#include "platform/reduce_motion/reduce_motion_setting.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace pelmora {

/// The boolean `gsettings get` printed ("true" or "false", surrounding
/// white space allowed); none for anything else (an error text, a value of
/// another type, nothing at all).
std::optional<bool> parseGsettingsBoolean(QByteArrayView output);

/// The GNOME desktop's "enable-animations" setting, read through the
/// `gsettings` program: animations turned off there mean reduced motion.
/// Without the program, or when it fails, prints something else or takes
/// longer than two seconds, the system says nothing (false).
class GsettingsReduceMotion final : public ReduceMotionSetting {
public:
    /// `program` is a path or a name looked up in PATH.
    explicit GsettingsReduceMotion(QString program = QStringLiteral("gsettings"));

    bool reduceMotion() const override;

private:
    QString m_program;
};

} // namespace pelmora
