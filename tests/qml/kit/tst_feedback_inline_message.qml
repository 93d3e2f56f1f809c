import QtQuick
import QtTest
import Pelmora.Kit

// InlineMessage: no height without a message; it opens to the panel and
// closes again, over 200 ms while motion moves and at once when still.
Item {
    id: scene
    width: 400
    height: 300

    InlineMessage {
        id: message
        width: 360
        tone: MessageTone.Warning
    }

    TestCase {
        name: "InlineMessage"
        when: windowShown

        function cleanup() {
            message.message = undefined;
            Motion.overrideStillness(false);
            tryCompare(message, "height", 0);
        }

        function test_opensAndCloses_data() {
            return [{ tag: "moving", still: false }, { tag: "still", still: true }];
        }
        function test_opensAndCloses(data) {
            Motion.overrideStillness(data.still);
            compare(message.height, 0);
            message.message = "رمز عبور کوتاه است.";
            if (data.still) {
                verify(message.height > 12);
            } else {
                compare(message.height, 0, "it grows from nothing");
                tryVerify(() => message.height > 12, 1000);
            }
            message.message = "";
            if (data.still)
                compare(message.height, 0);
            else
                tryCompare(message, "height", 0, 1000);
        }
    }
}
