import QtQuick
import Pelmora.Account
import Pelmora.Kit

// One step of the sign-in screen in its place on the stage: loaded while it
// is the step shown or still fading out. Arriving, it fades in while
// sliding from 6 % of its width to its place (ease-out cubic); leaving, it
// fades and slides back out (ease-in cubic).
Loader {
    id: slot

    /// The step this slot shows.
    property int step: SignInStep.Phone
    /// The step the flow stands on.
    property int shownStep: SignInStep.Phone

    readonly property bool current: step === shownStep
    /// The height of the loaded step; 0 before it has loaded.
    readonly property real contentHeight: item ? (item as Item).implicitHeight : 0

    width: parent ? parent.width : 0
    active: current || opacity > 0
    opacity: current ? 1 : 0
    x: current ? 0 : width * 0.06

    Behavior on opacity {
        NumberAnimation {
            duration: Motion.of(320)
            easing.type: slot.current ? Easing.OutCubic : Easing.InCubic
        }
    }
    Behavior on x {
        NumberAnimation {
            duration: Motion.of(320)
            easing.type: slot.current ? Easing.OutCubic : Easing.InCubic
        }
    }
}
