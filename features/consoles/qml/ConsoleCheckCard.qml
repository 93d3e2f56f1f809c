pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// The live check. Before a first result: a placeholder, or after a failed
// check the card saying it did not reach the server. For `unregistered`:
// nothing. Otherwise the verdict (icon, title, message, note), the two
// address boxes when browsing elsewhere, the next step, the figures, the
// recent requests, "بررسی دوباره" (busy while a check runs) with the
// verdict's action beside it, and, after a failed check, the line saying
// the figures are from the check before.
Item {
    id: root

    /// The ConsoleCheckPage of the last result, or undefined.
    property var check
    property bool checking: false
    property bool checkFailed: false

    signal checkAsked()
    signal actionAsked(string route)

    readonly property bool hasResult: check !== undefined
    readonly property bool shown: hasResult && check.shown
    readonly property color toneColor: !hasResult ? Theme.colors.inkMuted
        : check.tone === ConsoleTone.Good ? Theme.colors.good
        : check.tone === ConsoleTone.Warning ? Theme.colors.warning
        : check.tone === ConsoleTone.Info ? Theme.colors.info
        : Theme.colors.inkMuted

    visible: !hasResult || shown
    implicitHeight: !hasResult ? (checkFailed ? unreached.implicitHeight : 120)
                               : shown ? card.implicitHeight : 0

    Skeleton {
        objectName: "consoles.check.placeholder"
        visible: !root.hasResult && !root.checkFailed
        width: root.width
        height: 120
    }

    VCard {
        id: unreached
        objectName: "consoles.check.unreached"
        visible: !root.hasResult && root.checkFailed
        width: root.width
        Item {
            width: parent.width
            height: Math.max(cloud.height, unreachedText.implicitHeight)
            VIcon {
                id: cloud
                anchors.left: parent.left
                anchors.top: parent.top
                name: "cloud_off"
                size: 20
                color: Theme.colors.inkMuted
            }
            Text {
                id: unreachedText
                anchors.left: cloud.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                text: ConsolesTexts.checkUnreached
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    VCard {
        id: card
        objectName: "consoles.check.card"
        visible: root.shown
        width: root.width
        highlighted: root.shown && root.check.highlighted

        Column {
            width: parent.width
            spacing: Theme.spacing.gap8

            Column {
                width: parent.width
                spacing: Theme.spacing.gap12

                // The verdict.
                Item {
                    width: parent.width
                    height: Math.max(verdictIcon.height, verdict.implicitHeight)
                    VIcon {
                        id: verdictIcon
                        objectName: "consoles.check.icon"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        name: root.shown ? root.check.icon : ""
                        size: 20
                        color: root.toneColor
                    }
                    Column {
                        id: verdict
                        anchors.left: verdictIcon.right
                        anchors.leftMargin: Theme.spacing.gap12
                        anchors.right: parent.right
                        spacing: Theme.spacing.gap4
                        Text {
                            objectName: "consoles.check.title"
                            width: parent.width
                            text: root.shown ? root.check.title : ""
                            font: Theme.text.titleSmall.font
                            color: Theme.colors.ink
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Text {
                            width: parent.width
                            text: root.shown ? root.check.message : ""
                            font: Theme.text.bodySmall.font
                            color: Theme.colors.inkSecondary
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Item {
                            visible: root.shown && root.check.note !== undefined
                            width: parent.width
                            height: noteText.implicitHeight + Theme.spacing.gap4
                            Text {
                                id: noteText
                                y: Theme.spacing.gap4
                                width: parent.width
                                text: root.shown && root.check.note !== undefined ? root.check.note : ""
                                font: Theme.text.bodySmall.font
                                color: Theme.colors.inkMuted
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }

                // Where the watched addresses are, and where the user is.
                Row {
                    objectName: "consoles.check.elsewhere"
                    visible: root.shown && root.check.browsingElsewhere
                    width: parent.width
                    spacing: Theme.spacing.gap8
                    Repeater {
                        model: root.shown ? [
                            { label: ConsolesTexts.registeredAddress, value: root.check.watchingText },
                            { label: ConsolesTexts.currentAddress, value: root.check.currentIpText }
                        ] : []
                        delegate: Rectangle {
                            id: box
                            required property var modelData
                            width: (parent.width - Theme.spacing.gap8) / 2
                            height: boxTexts.implicitHeight + 2 * Theme.spacing.gap12
                            radius: 10
                            color: Theme.colors.surface
                            border.width: 1
                            border.color: Theme.colors.hairline
                            Column {
                                id: boxTexts
                                x: Theme.spacing.gap12
                                y: Theme.spacing.gap12
                                width: parent.width - 2 * Theme.spacing.gap12
                                spacing: Theme.spacing.gap2
                                Text {
                                    width: parent.width
                                    text: box.modelData.label
                                    font: Theme.text.labelSmall.font
                                    color: Theme.colors.inkMuted
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Text {
                                    width: parent.width
                                    text: "\u2066" + box.modelData.value + "\u2069"
                                    font: Theme.text.bodySmall.font
                                    color: Theme.colors.ink
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                        }
                    }
                }

                // What to do next.
                Item {
                    objectName: "consoles.check.next"
                    visible: root.shown && root.check.nextStep !== undefined
                    width: parent.width
                    height: Math.max(arrow.height, next.implicitHeight)
                    VIcon {
                        id: arrow
                        anchors.left: parent.left
                        anchors.top: parent.top
                        name: "arrow_back"
                        size: 17
                        color: Theme.colors.inkMuted
                    }
                    Text {
                        id: next
                        anchors.left: arrow.right
                        anchors.leftMargin: Theme.spacing.gap8
                        anchors.right: parent.right
                        text: root.shown && root.check.nextStep !== undefined ? root.check.nextStep : ""
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.ink
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }

                // The figures, 16 apart across and 4 between lines.
                Flow {
                    objectName: "consoles.check.figures"
                    width: parent.width
                    spacing: Theme.spacing.gap4
                    Repeater {
                        model: root.shown ? root.check.figures : []
                        delegate: Item {
                            id: figure
                            required property var modelData
                            width: figureRow.implicitWidth + Theme.spacing.gap12
                            height: figureRow.implicitHeight
                            Row {
                                id: figureRow
                                Text {
                                    anchors.baseline: figureValue.baseline
                                    text: figure.modelData.label + ": "
                                    font: Theme.text.labelSmall.font
                                    color: Theme.colors.inkMuted
                                }
                                Text {
                                    id: figureValue
                                    text: figure.modelData.value
                                    font: Theme.text.labelLarge.font
                                    color: figure.modelData.good ? Theme.colors.good : Theme.colors.ink
                                }
                            }
                        }
                    }
                }

                // The recent requests.
                Column {
                    objectName: "consoles.check.evidence"
                    visible: root.shown && root.check.evidence.length > 0
                    width: parent.width
                    spacing: Theme.spacing.gap8
                    Repeater {
                        model: root.shown ? root.check.evidence : []
                        delegate: ConsoleEvidenceBox {
                            required property var modelData
                            width: parent ? parent.width : 0
                            row: modelData
                        }
                    }
                }
            }

            Row {
                width: parent.width
                spacing: Theme.spacing.gap8
                readonly property bool hasAction: root.shown && root.check.actionLabel !== ""
                readonly property real buttonWidth: hasAction ? (width - spacing) / 2 : width
                VButton {
                    objectName: "consoles.check.again"
                    width: parent.buttonWidth
                    variant: VButtonVariant.Outlined
                    label: ConsolesTexts.checkAgain
                    icon: "refresh"
                    busy: root.checking
                    action: () => root.checkAsked()
                }
                VButton {
                    objectName: "consoles.check.action"
                    visible: parent.hasAction
                    width: parent.buttonWidth
                    label: root.shown ? root.check.actionLabel : ""
                    icon: root.shown ? root.check.actionIcon : ""
                    action: () => root.actionAsked(root.check.actionRoute)
                }
            }

            Text {
                objectName: "consoles.check.stale"
                visible: root.checkFailed
                width: parent.width
                text: ConsolesTexts.checkStale
                font: Theme.text.bodySmall.font
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
