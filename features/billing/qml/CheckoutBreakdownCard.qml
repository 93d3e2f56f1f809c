pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The breakdown of a quote: the title ("{plan} — {period}"), one line per
// figure (the label in secondary ink at the start, the amount at the end
// in its tone), a divider, and the total to pay counting up to its value
// in accent ink. Its height follows the lines as they come and go over the
// small duration, ease-out cubic.
VCard {
    id: root

    /// The CheckoutPage shown.
    property var page
    onPageChanged: frame.settled = true

    /// The colour of a CheckoutTone.
    function colorOf(tone: int): color {
        switch (tone) {
        case CheckoutTone.Good: return Theme.colors.good;
        case CheckoutTone.Warning: return Theme.colors.warning;
        case CheckoutTone.Secondary: return Theme.colors.inkSecondary;
        default: return Theme.colors.ink;
        }
    }

    Item {
        id: frame
        /// Set by the first quote after the one the card was made with: the
        /// card appears at its height, and only later changes move.
        property bool settled: false

        width: parent.width
        height: column.implicitHeight
        clip: true
        Behavior on height {
            enabled: frame.settled
            NumberAnimation {
                duration: Motion.of(Motion.small)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutCubic
            }
        }

        Column {
            id: column
            width: parent.width
            spacing: Theme.spacing.gap12

            Text {
                objectName: "breakdown.title"
                width: parent.width
                text: root.page.title
                font: Theme.text.titleMedium.font
                color: Theme.text.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Repeater {
                objectName: "breakdown.lines"
                model: root.page.lines
                delegate: Item {
                    id: line
                    required property var modelData
                    objectName: "breakdown.line"
                    width: column.width
                    implicitHeight: Math.max(label.implicitHeight, amount.implicitHeight)
                    height: implicitHeight

                    Text {
                        id: label
                        objectName: "breakdown.label"
                        anchors.left: parent.left
                        anchors.right: amount.left
                        anchors.rightMargin: Theme.spacing.gap8
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.label
                        font: Theme.text.bodyMedium.font
                        color: Theme.colors.inkSecondary
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Text {
                        id: amount
                        objectName: "breakdown.amount"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.amount
                        font: Theme.text.bodyMedium.font
                        color: root.colorOf(line.modelData.tone)
                        textFormat: Text.PlainText
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.hairline
            }
            Item {
                width: parent.width
                implicitHeight: Math.max(payable.implicitHeight, total.implicitHeight)
                height: implicitHeight

                Text {
                    id: payable
                    anchors.left: parent.left
                    anchors.right: total.left
                    anchors.rightMargin: Theme.spacing.gap8
                    anchors.verticalCenter: parent.verticalCenter
                    text: CheckoutTexts.payable
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                VMoneyCountUp {
                    id: total
                    objectName: "breakdown.total"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    amount: root.page.totalIrr
                    textStyle: Theme.text.titleMedium
                    color: Theme.colors.accentInk
                }
            }
        }
    }
}
