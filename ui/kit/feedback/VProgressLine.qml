import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// A thin bar saying that something loads, without saying how far: a
// segment of accent sliding along a hairline track. Still (a third of
// the track, not moving) under reduced motion.
Item {
    id: root

    implicitHeight: 3
    width: parent ? parent.width : 120
    clip: true
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.colors.hairline
    }
    Rectangle {
        id: runner
        width: root.width / 3
        height: root.height
        radius: height / 2
        color: Theme.colors.accent

        NumberAnimation on x {
            running: root.visible && Motion.of(1000) > 0
            loops: Animation.Infinite
            from: -runner.width
            to: root.width
            duration: Motion.of(1000)
            easing.type: Easing.InOutQuad
        }
    }
}
