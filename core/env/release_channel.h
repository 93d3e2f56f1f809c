#pragma once

#include <QObject>
#include <QString>

namespace pelmora {
namespace ReleaseChannelNs {
Q_NAMESPACE

/// Where this build is distributed. Ordered: the channel setting is matched
/// against the members in this order, and each member's name is its wire
/// text (the X-Channel header).
enum class ReleaseChannel {
    direct, ///< our own download; takes money by card or crypto
    myket,  ///< an Android app store build
};
Q_ENUM_NS(ReleaseChannel)
} // namespace ReleaseChannelNs
using ReleaseChannelNs::ReleaseChannel;

/// The wire text of a channel ("direct", "myket").
QString releaseChannelName(ReleaseChannel channel);

/// The first member whose name equals `setting`; `direct` when none does.
ReleaseChannel releaseChannelFromSetting(const QString& setting);

} // namespace pelmora
