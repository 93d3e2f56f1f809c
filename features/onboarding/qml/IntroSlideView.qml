import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// One page of the introduction, placed by the pager's `page`: its scene
// picture (232 high), 24 below it the title (headline small) and 12 further
// the body (body medium, secondary ink, line height 1.7), centred, padded 24
// at the sides and centred vertically. With d = index − page, both parts
// fade as clamp(1 − |d|, 0, 1), and they drift apart as the page moves: the
// picture 56 × d pixels further toward the side the page lies on, the text
// 22 × d pixels back, so the text moves less than the picture. Reduced
// motion keeps them in place (the fading stays). The scene runs on `clock`
// only while the page is less than half a page from the centre; otherwise,
// and under reduced motion, it stands at 0.18.
Item {
    id: root

    required property int index
    /// The slide shown (IntroSlide).
    required property var slide
    /// The pager's position.
    property real page: 0
    /// The scene clock, 0…1, repeating.
    property real clock: 0
    /// +1 when later pages lie to the right, -1 when to the left.
    property int side: 1

    readonly property real offset: index - page
    readonly property real shown: Math.max(0, Math.min(1, 1 - Math.abs(offset)))
    readonly property real sceneTime: Math.abs(offset) < 0.5 && !Motion.still ? clock : 0.18
    readonly property real drift: Motion.still ? 0 : side * offset

    x: side * offset * width
    visible: Math.abs(offset) < 1

    Column {
        id: column
        x: Theme.spacing.gap24
        width: parent.width - 2 * Theme.spacing.gap24
        anchors.verticalCenter: parent.verticalCenter

        Item {
            objectName: "picture"
            width: parent.width
            height: 232
            opacity: root.shown
            transform: Translate { x: 56 * root.drift }

            Loader {
                id: scene
                objectName: "scene"
                anchors.centerIn: parent
                source: root.slide.scene === IntroScene.Free ? "FreeScene.qml"
                      : root.slide.scene === IntroScene.Control ? "ControlScene.qml"
                      : root.slide.scene === IntroScene.OneTap ? "OneTapScene.qml" : "ReachScene.qml"
            }
            Binding {
                target: scene.item
                property: "t"
                value: root.sceneTime
                when: scene.item !== null
            }
        }

        Item { width: 1; height: Theme.spacing.gap24 }

        Column {
            objectName: "text"
            width: Math.min(parent.width, Theme.spacing.formMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: root.shown
            transform: Translate { x: -22 * root.drift }

            Text {
                objectName: "title"
                width: parent.width
                text: root.slide.title
                font: Theme.text.headlineSmall.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { width: 1; height: Theme.spacing.gap12 }
            Text {
                objectName: "body"
                width: parent.width
                text: root.slide.body
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                // 1.7 times the type size, as a fixed line pitch: Qt's
                // proportional mode would multiply the font's own, taller line.
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(1.7 * Theme.text.bodyMedium.pixelSize)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
