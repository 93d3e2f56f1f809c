import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Navigation

// One tab of the shell: a stack of screens that mirrors the router's stack
// for the tab. Screens already shown stay as they are; only the difference
// is pushed or popped, so a tab keeps its screens' state while the user is
// elsewhere. The current tab is opaque; the others are transparent, ignore
// input and, once faded out, leave the stage (200 ms, ease-out cubic).
StackView {
    id: root

    /// Which tab this is, 0 to 3.
    property int tab: 0
    readonly property bool current: Router.tab === tab

    anchors.fill: parent
    opacity: current ? 1 : 0
    enabled: current
    visible: current || opacity > 0
    Behavior on opacity {
        NumberAnimation {
            duration: Motion.of(200)
            easing.type: Easing.OutCubic
        }
    }

    /// The router's stack for this tab, root first.
    property var paths: []
    /// function(path) giving the screen's Component.
    property var screenFor: null
    /// function(path) giving the properties the screen starts with.
    property var propertiesFor: null

    property var shown: []

    function sync() {
        const wanted = root.paths;
        let common = 0;
        while (common < shown.length && common < wanted.length && shown[common] === wanted[common])
            ++common;
        if (common === 0) {
            clear(StackView.Immediate);
            shown = [];
        } else if (common < shown.length) {
            pop(get(common - 1), StackView.PopTransition);
            shown = shown.slice(0, common);
        }
        for (let i = common; i < wanted.length; ++i) {
            const screen = push(root.screenFor.call(null, wanted[i]),
                                root.propertiesFor ? root.propertiesFor.call(null, wanted[i]) : {},
                                shown.length === 0 ? StackView.Immediate : StackView.PushTransition);
            // A screen above the tab's root goes back through the router.
            if (i > 0 && screen && "back" in screen)
                screen.back = function () {
                    Router.back();
                };
            shown = shown.concat([wanted[i]]);
        }
    }

    onPathsChanged: sync()
    Component.onCompleted: sync()
}
