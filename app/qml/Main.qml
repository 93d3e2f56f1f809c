import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    objectName: "main.window"
    title: "Pelmora DNS"
    width: 420
    height: 720
    visible: false
    color: "#0E1116"

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    font.family: "Vazirmatn"

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            objectName: "main.greeting"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "به پلمورا دی‌ان‌اس خوش آمدید"
            color: "#F2F4F8"
            font.family: "Vazirmatn"
            font.pixelSize: 22
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignRight
        }
    }
}
