import QtQuick
import Pelmora.Kit

// An icon of the feedback components, named by `iconName` (info,
// checkCircle, error, warning, cloudOff, refresh), drawn from the kit's
// icon font.
VIcon {
    property string iconName: "info"

    readonly property var ligatures: ({
        info: "info",
        checkCircle: "check_circle",
        error: "error",
        warning: "warning",
        cloudOff: "cloud_off",
        refresh: "refresh"
    })

    name: ligatures[iconName] ?? ""
}
