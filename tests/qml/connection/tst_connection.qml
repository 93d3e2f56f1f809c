import QtQuick
import QtTest
import Pelmora.Connection

Item {
    id: root
    width: 240
    height: 80
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Row {
        id: row
        anchors.fill: parent
        Text { id: first; text: "اول" }
        Text { text: "دوم" }
    }

    TestCase {
        name: "Connection"
        when: windowShown

        function test_persianRightToLeft() {
            compare(Qt.locale().name, "fa_IR")
            compare(Qt.application.layoutDirection, Qt.RightToLeft)
            verify(first.x > root.width / 2, "the first item of a row sits at the right")
        }

        function test_stateReachesQmlTyped() {
            const initial = ConnectionController.state
            compare(initial.phase, ConnectionPhase.Off)
            compare(initial.fault, undefined)
            compare(initial.message, undefined)
            compare(initial.latencyMs, undefined)
            compare(initial.queriesAnswered, 0)
            verify(!initial.busy)

            ConnectionController.toggle()
            tryVerify(() => ConnectionController.state.phase === ConnectionPhase.Failed, 15000)
            const failed = ConnectionController.state
            compare(failed.fault, ConnectionFault.NotEnrolled)
            verify(!failed.busy)
            compare(typeof failed.message, "string")
            verify(failed.message.length > 0)
            // Persian text, never an English diagnostic.
            verify(/[\u0600-\u06FF]/.test(failed.message), failed.message)
        }
    }
}
