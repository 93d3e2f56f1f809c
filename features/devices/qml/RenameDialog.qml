import QtQuick
import Pelmora.Kit
import Pelmora.Devices

// Asks for a device's name: one field, filled with the current label and
// focused, at most 60 characters. "ذخیره" or Enter reports the trimmed text
// (`named`), unless it is empty; "انصراف", Escape or a tap outside report
// nothing.
VDialog {
    id: root

    property real deviceId: 0

    signal named(real deviceId, string label)

    function ask(id: real, label: string) {
        root.deviceId = id;
        field.text = label;
        root.open();
    }

    title: DeviceScreenTexts.renameTitle
    acceptLabel: DeviceScreenTexts.save
    rejectLabel: DeviceScreenTexts.cancel
    onOpened: field.focusField()
    onAccepted: {
        const label = field.text.trim();
        if (label !== "")
            root.named(root.deviceId, label);
    }

    VTextField {
        id: field
        objectName: "renameDialog.label"
        hint: DeviceScreenTexts.renameHint
        maximumLength: 60
        onSubmitted: root.accept()
    }
}
