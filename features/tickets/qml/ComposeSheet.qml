import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// A new ticket: the title "تیکت تازه", the subject (at most 200 characters;
// Enter moves to the description), the department (general first), the
// description (four to six lines, Enter makes a new line) and "ارسال",
// enabled only while the trimmed subject is longer than 2 characters and
// the trimmed description longer than 4. "ارسال" closes the sheet and hands
// the draft over through `drafted`; closing it otherwise hands nothing.
VSheet {
    id: root

    /// Sends the trimmed subject, the department's key and the trimmed
    /// description.
    signal drafted(string subject, string department, string body)

    property string department: "general"
    readonly property bool sendable: TicketsFormat.sendable(subject.text, body.text)

    /// Opens the sheet empty, or with `kept` (a TicketDraft that was not
    /// sent) so that nothing the user typed is lost.
    function compose(kept) {
        subject.text = kept !== undefined ? kept.subject : "";
        body.text = kept !== undefined ? kept.body : "";
        root.department = kept !== undefined ? kept.department : "general";
        root.open();
    }

    function send() {
        if (!root.sendable)
            return;
        const draft = [subject.text.trim(), root.department, body.text.trim()];
        root.dismiss();
        root.drafted(draft[0], draft[1], draft[2]);
    }

    onOpened: subject.focusField()

    Column {
        leftPadding: Theme.spacing.gap24
        rightPadding: Theme.spacing.gap24
        bottomPadding: Theme.spacing.gap16
        spacing: Theme.spacing.gap16

        Text {
            width: parent.width - 2 * Theme.spacing.gap24
            text: TicketsTexts.newTicket
            font: Theme.text.titleLarge.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
        }
        VTextField {
            id: subject
            objectName: "compose.subject"
            width: parent.width - 2 * Theme.spacing.gap24
            label: TicketsTexts.subject
            maximumLength: 200
            onSubmitted: body.focusField()
        }
        VSelect {
            objectName: "compose.department"
            width: parent.width - 2 * Theme.spacing.gap24
            label: TicketsTexts.department
            options: TicketsFormat.departments
            selected: root.department
            onActivated: value => root.department = value
        }
        VTextField {
            id: body
            objectName: "compose.body"
            width: parent.width - 2 * Theme.spacing.gap24
            label: TicketsTexts.description
            hint: TicketsTexts.descriptionHint
            lines: 4
            maximumLines: 6
        }
        VButton {
            objectName: "compose.send"
            width: parent.width - 2 * Theme.spacing.gap24
            label: TicketsTexts.send
            action: root.sendable ? () => root.send() : null
        }
    }
}
