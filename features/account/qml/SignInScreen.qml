import QtQuick
import Pelmora.Account
import Pelmora.Kit

// The one screen a signed-out user reaches: one step of the sign-in flow at
// a time. A new step cross-fades in while sliding from 6 % of its width
// (the old one fades out), and the height follows, anchored at the top.
// Back (Escape, Alt+Left, the mouse's back button) on any step but the
// first returns to the first step.
VPage {
    id: root
    objectName: "signInScreen"

    readonly property var flow: SignInController.state
    readonly property int step: flow.step

    /// Handles a back request; false when the screen may be left (on the
    /// phone step).
    function back(): bool {
        if (step === SignInStep.Phone)
            return false;
        SignInController.restart();
        return true;
    }

    Keys.onEscapePressed: event => event.accepted = root.back()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)))
            event.accepted = root.back();
    }
    focus: true

    Item {
        id: stage
        width: parent.width
        height: own.shownHeight
        clip: height !== own.shownHeight

        Behavior on height {
            NumberAnimation {
                duration: Motion.of(320)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.emphasized
            }
        }

        QtObject {
            id: own
            readonly property var slots: [phoneSlot, passwordSlot, codeSlot, profileSlot, newPasswordSlot]
            readonly property real shownHeight: {
                for (const slot of slots) {
                    if (slot.current)
                        return slot.contentHeight;
                }
                return 0;
            }
        }

        SignInStepSlot {
            id: phoneSlot
            step: SignInStep.Phone
            shownStep: root.step
            sourceComponent: PhoneStep {}
        }
        SignInStepSlot {
            id: passwordSlot
            step: SignInStep.Password
            shownStep: root.step
            sourceComponent: PasswordStep {}
        }
        SignInStepSlot {
            id: codeSlot
            step: SignInStep.Code
            shownStep: root.step
            sourceComponent: CodeStep {}
        }
        SignInStepSlot {
            id: profileSlot
            step: SignInStep.Profile
            shownStep: root.step
            sourceComponent: ProfileStep {}
        }
        SignInStepSlot {
            id: newPasswordSlot
            step: SignInStep.NewPassword
            shownStep: root.step
            sourceComponent: NewPasswordStep {}
        }
    }
}
