import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral
import ReferralRig

// The referral screen over the program's controller: placeholders while
// the overview comes; the code card (the code large, extra-bold, spaced,
// selectable and left to right; the two copy buttons, whose texts reach the
// clipboard exactly and whose copies say so in the done snack); how it
// works with the service's amounts; the earnings card only above 0; the
// programme-off view for anything but JSON true; the invitees with their
// number read left to right, their reward only above 0 and their chip in
// the colour of the status, or the empty view; a failed fetch with its
// retry; and a refresh that fetches again.
Item {
    id: scene
    width: 420
    height: 1600
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        ReferralScreen {
            width: scene.width
            height: scene.height
        }
    }

    // A masked number drawn piece by piece, left to right, in the order
    // given: what the row must look like (or, reversed, what it must not).
    // Placed low in the scene, where the screen draws nothing.
    Component {
        id: piecesComponent
        Rectangle {
            property alias face: pieces.face
            property alias pieces: pieces.pieces
            z: 2
            width: pieces.width
            height: pieces.height
            color: Theme.colors.surface
            Row {
                id: pieces
                property font face
                property var pieces: []
                LayoutMirroring.enabled: false
                leftPadding: 6
                rightPadding: 6
                Repeater {
                    model: pieces.pieces
                    Text {
                        required property string modelData
                        text: modelData
                        font: pieces.face
                        color: Theme.colors.ink
                    }
                }
            }
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "ReferralScreen"
        when: windowShown

        property Item screen: null

        /// An overview as the service sends it.
        function overview(changes) {
            return Object.assign({
                enabled: true, code: "PLM00007", referrer_reward_toman: 50000,
                referee_reward_toman: 20000, min_purchase_toman: 100000, total_earned_toman: 0,
                counts: { invited: 0, pending: 0 }, invited: []
            }, changes);
        }
        function invitee(phone, status, label, reward) {
            return { phone_masked: phone, status: status, status_label: label, reward_toman: reward };
        }

        function open() {
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
        }
        function openShown(json) {
            Fake.setOverview(json);
            open();
            tryVerify(() => named("referral.view").showsData, 3000, "the overview is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        /// Scrolls the list until `item` is in view, to be clicked.
        function reveal(item) {
            const list = screen.list;
            const y = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.max(0, Math.min(y - 100, list.contentHeight - list.height));
            waitForRendering(screen);
            return item;
        }
        /// The shown items under `item` that are `type`.
        function shownOf(item, type) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (!child.visible)
                        continue;
                    if (child instanceof type)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            return found;
        }
        function rows() {
            return shownOf(screen, ReferralInviteeCard);
        }
        function findRetry(item) {
            const buttons = shownOf(item, VButton).filter(b => b.label === FeedbackTexts.retry);
            compare(buttons.length, 1, "not one retry button");
            return buttons[0];
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_placeholdersWhileTheOverviewComes() {
            Fake.setOverview(overview({}));
            Fake.holdReads = true;
            open();
            waitForRendering(screen);
            compare(screen.title, "دعوت دوستان");
            compare(shownOf(named("referral.view"), Skeleton).length, 3);
            Fake.release();
            tryVerify(() => named("referral.view").showsData);
            compare(shownOf(named("referral.view"), Skeleton).length, 0);
            compare(Fake.reads, 1);
        }

        function test_theCodeCard() {
            openShown(overview({ code: "PLM00007" }));
            const card = named("referral.codeCard");
            verify(card.visible);
            verify(card.highlighted);
            compare(named("referral.codeLabel").text, "کد معرف شما");
            compare(named("referral.codeLabel").color, Theme.colors.inkSecondary);

            const code = named("referral.code");
            compare(code.text, "PLM00007");
            verify(code.readOnly);
            verify(code.selectByMouse);
            compare(code.font.weight, Font.ExtraBold);
            compare(code.font.letterSpacing, 3);
            compare(code.color, Theme.colors.accentInk);
            verify(code.font.pixelSize >= 24);
            // Left to right, centred in the card.
            for (let i = 1; i < code.text.length; ++i)
                verify(code.positionToRectangle(i).x > code.positionToRectangle(i - 1).x,
                       `letter ${i} is not right of the one before`);
            const left = code.positionToRectangle(0).x;
            const right = code.width - code.positionToRectangle(code.text.length).x;
            verify(Math.abs(left - right) < 4, `not centred: ${left} and ${right}`);
            // Selectable: a drag across it selects the code.
            const middle = code.height / 2;
            mousePress(code, left - 2, middle);
            mouseMove(code, code.width - right + 2, middle);
            mouseRelease(code, code.width - right + 2, middle);
            compare(code.selectedText, "PLM00007");

            const copyCode = named("referral.copyCode");
            const copyInvitation = named("referral.copyInvitation");
            compare(copyCode.label, "کپی کد");
            compare(copyCode.variant, VButtonVariant.Outlined);
            compare(copyCode.icon, "content_copy");
            compare(copyInvitation.label, "کپی متن دعوت");
            compare(copyInvitation.variant, VButtonVariant.Filled);
            compare(copyInvitation.icon, "share");
            compare(copyCode.width, copyInvitation.width);
            compare(copyCode.y, copyInvitation.y);
            // Side by side, "کپی کد" first in reading order (to the right).
            verify(copyCode.mapToItem(card, 0, 0).x > copyInvitation.mapToItem(card, 0, 0).x);
        }

        function test_theCopies_data() {
            const invitation = "با پلمورا سرویس‌های خارجی بدون تحریم‌شکن باز می‌شوند. با کد معرف من «";
            return [
                { tag: "the code", button: "referral.copyCode", code: "PLM00007",
                  copied: "PLM00007" },
                { tag: "the invitation", button: "referral.copyInvitation", code: "PLM00007",
                  copied: invitation + "PLM00007» ثبت‌نام کن: https://pelmora.test/join" },
                { tag: "a code as the service sent it", button: "referral.copyInvitation",
                  code: "ab-%2_7", copied: invitation + "ab-%2_7» ثبت‌نام کن: https://pelmora.test/join" }
            ];
        }
        function test_theCopies(data) {
            openShown(overview({ code: data.code }));
            mouseClick(named(data.button));
            compare(Fake.copied, data.copied);
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Success);
            compare(snacks.signalArguments[0][1], "کپی شد.");
        }

        function test_howItWorks() {
            openShown(overview({ referrer_reward_toman: 75000, referee_reward_toman: 25000,
                                 min_purchase_toman: 1200000 }));
            verify(named("referral.howCard").visible);
            compare(named("referral.howLine.text", named("referral.howReferee")).text,
                    "دوستتان با کد شما ثبت‌نام می‌کند و ۲۵٬۰۰۰ تومان هدیه می‌گیرد.");
            compare(named("referral.howLine.text", named("referral.howPurchase")).text,
                    "وقتی اولین خریدش را — دست‌کم ۱٬۲۰۰٬۰۰۰ تومان — انجام داد، ۷۵٬۰۰۰ تومان به کیف پول شما اضافه می‌شود.");
            const refund = named("referral.howLine.text", named("referral.howRefund"));
            compare(refund.text, "پاداش پس از دورهٔ بازگشت وجه نهایی می‌شود؛ اگر خرید مسترد شود، پاداش هم برمی‌گردد.");
            compare(refund.color, Theme.colors.inkSecondary);
            compare(named("referral.howWarning").text,
                    "ساختن چند حساب برای گرفتن پاداش، پاداش هر دو طرف را باطل می‌کند.");
            compare(named("referral.howWarning").color, Theme.colors.inkMuted);
            compare(named("referral.howPurchase").icon, "shopping_bag");
        }

        function test_theEarningsCard_data() {
            return [
                { tag: "nothing earned", total: 0, shown: false },
                { tag: "a negative total", total: -5000, shown: false },
                { tag: "50000 earned", total: 50000, shown: true, text: "۵۰٬۰۰۰ تومان" },
                { tag: "1250000 earned", total: 1250000, shown: true, text: "۱٬۲۵۰٬۰۰۰ تومان" }
            ];
        }
        function test_theEarningsCard(data) {
            openShown(overview({ total_earned_toman: data.total }));
            const card = named("referral.earnings");
            compare(card.visible, data.shown);
            if (!data.shown)
                return;
            compare(named("referral.earned").text, data.text);
            compare(named("referral.earned").color, Theme.colors.accentInk);
            // Between how it works and the invitees.
            verify(card.y > named("referral.howCard").y);
            verify(card.y < named("referral.invitedSection").y);
        }

        function test_theProgrammeOff_data() {
            return [
                { tag: "1", enabled: 1 },
                { tag: "the text true", enabled: "true" },
                { tag: "false", enabled: false },
                { tag: "none", enabled: null }
            ];
        }
        function test_theProgrammeOff(data) {
            openShown(overview({ enabled: data.enabled, total_earned_toman: 5000,
                                 invited: [invitee("0912***4567", "pending", "در انتظار", 0)] }));
            const off = named("referral.off");
            verify(off.visible);
            compare(off.iconName, "redeem");
            compare(off.title, "برنامهٔ معرفی فعلاً فعال نیست");
            compare(off.message, "به‌زودی برمی‌گردد.");
            for (const hidden of ["referral.codeCard", "referral.howCard", "referral.earnings",
                                  "referral.invitedSection", "referral.empty"])
                verify(!named(hidden).visible, `${hidden} shows`);
            compare(rows().length, 0);
        }

        function test_aRunningProgrammeHidesTheOffView() {
            openShown(overview({}));
            verify(!named("referral.off").visible);
            verify(named("referral.codeCard").visible);
        }

        function test_theInvitees_data() {
            return [
                { tag: "rewarded", status: "rewarded", label: "پاداش واریز شد", reward: 50000,
                  amount: "۵۰٬۰۰۰ ت", color: Theme.colors.good },
                { tag: "reversed", status: "reversed", label: "پاداش برگشت خورد", reward: 0,
                  amount: "", color: Theme.colors.danger },
                { tag: "qualified", status: "qualified", label: "خرید کرد؛ در دورهٔ بازگشت وجه",
                  reward: 1250000, amount: "۱٬۲۵۰٬۰۰۰ ت", color: Theme.colors.info },
                { tag: "pending", status: "pending", label: "در انتظار اولین خرید", reward: 0,
                  amount: "", color: Theme.colors.inkMuted },
                { tag: "another status", status: "frozen", label: "نامشخص", reward: 20000,
                  amount: "۲۰٬۰۰۰ ت", color: Theme.colors.inkMuted }
            ];
        }
        function test_theInvitees(data) {
            openShown(overview({ invited: [
                invitee("0912***4567", data.status, data.label, data.reward),
                invitee("0935***0001", "pending", "در انتظار اولین خرید", 0)
            ] }));
            compare(named("referral.invitedSection").title, "دعوت‌شده‌ها");
            compare(named("referral.invitedCount").label, "۲");
            verify(!named("referral.empty").visible);
            compare(rows().length, 2);
            const row = named("referral.row.0");
            compare(named("invitee.phone", row).text, "\u2066۰۹۱۲***۴۵۶۷\u2069");
            const amount = named("invitee.amount", row);
            compare(amount.visible, data.amount !== "");
            if (data.amount !== "") {
                compare(amount.text, data.amount);
                compare(amount.color, Theme.colors.accentInk);
            }
            const chip = named("invitee.chip", row);
            compare(chip.label, data.label);
            compare(chip.color, data.color);
            // The number at the start (the right), amount and chip at the end.
            const phone = named("invitee.phone", row);
            verify(chip.mapToItem(row, chip.width, 0).x
                   < phone.mapToItem(row, phone.width - phone.contentWidth, 0).x);
            compare(named("invitee.phone", named("referral.row.1")).text, "\u2066۰۹۳۵***۰۰۰۱\u2069");
        }

        /// How much ink each column of `item` holds, from its first inked
        /// column to its last; ink is what differs from the first pixel of
        /// the item's row. (The scene is grabbed whole: grabImage takes an
        /// item's place in its parent for its place in the window.)
        function inkColumns(item) {
            const image = grabImage(scene);
            const at = item.mapToItem(scene, 0, 0);
            const left = Math.round(at.x);
            const top = Math.round(at.y);
            const luma = (x, y) => (image.red(x, y) + image.green(x, y) + image.blue(x, y)) / 3;
            let columns = [];
            for (let x = left; x < left + Math.round(item.width); ++x) {
                let ink = 0;
                for (let y = top; y < top + Math.round(item.height); ++y)
                    ink += Math.abs(luma(x, y) - luma(left, y)) > 60 ? 1 : 0;
                columns.push(ink);
            }
            let first = 0;
            while (first < columns.length && columns[first] === 0)
                ++first;
            let last = columns.length - 1;
            while (last > first && columns[last] === 0)
                --last;
            return columns.slice(first, last + 1);
        }
        /// How far the ink profile `a` is from `b`: each column against the
        /// closest of `b` within two columns, so that glyphs placed a pixel
        /// apart still match.
        function distance(a, b) {
            let sum = 0;
            for (let i = 0; i < Math.max(a.length, b.length); ++i) {
                const ink = i < a.length ? a[i] : 0;
                let best = Infinity;
                for (let d = -2; d <= 2; ++d) {
                    const j = i + d;
                    best = Math.min(best, Math.abs(ink - (j >= 0 && j < b.length ? b[j] : 0)));
                }
                sum += best;
            }
            return sum;
        }

        function test_theMaskedNumberReadsLeftToRight_data() {
            return [
                { tag: "as the service masks", phone: "0912***4567",
                  pieces: ["۰۹۱۲", "***", "۴۵۶۷"] },
                { tag: "stars at the end", phone: "0912345****", pieces: ["۰۹۱۲۳۴۵", "****"] }
            ];
        }
        function test_theMaskedNumberReadsLeftToRight(data) {
            openShown(overview({ invited: [invitee(data.phone, "pending", "در انتظار", 0)] }));
            const phone = named("invitee.phone", named("referral.row.0"));
            const shown = inkColumns(phone);
            verify(shown.length > 20, "the number is not drawn");
            const ltr = createTemporaryObject(piecesComponent, scene, {
                face: phone.font, pieces: data.pieces, y: scene.height - 100
            });
            const rtl = createTemporaryObject(piecesComponent, scene, {
                face: phone.font, pieces: data.pieces.slice().reverse(), y: scene.height - 60
            });
            waitForRendering(ltr);
            const near = distance(shown, inkColumns(ltr));
            const far = distance(shown, inkColumns(rtl));
            verify(near * 2 < far, `drawn as ${near < far ? "left to right" : "right to left"}: `
                                   + `${near} from left to right, ${far} from right to left`);
        }

        function test_noInvitees() {
            openShown(overview({ invited: [] }));
            const empty = named("referral.empty");
            verify(empty.visible);
            compare(empty.iconName, "person_add");
            compare(empty.title, "هنوز کسی با کد شما نیامده");
            compare(empty.message, "کد بالا را برای دوستانتان بفرستید.");
            compare(named("referral.invitedCount").label, "۰");
            compare(rows().length, 0);
        }

        function test_aFailedFetchOffersARetry() {
            Fake.setOverview(overview({}));
            Fake.failNext("سرویس در دسترس نیست.");
            open();
            tryVerify(() => named("referral.view").showsError);
            mouseClick(findRetry(screen));
            tryVerify(() => named("referral.view").showsData);
            compare(named("referral.code").text, "PLM00007");
            compare(Fake.reads, 2);
        }

        function test_aRefreshFetchesAgain() {
            openShown(overview({}));
            Fake.setOverview(overview({ code: "NEW00001", invited: [
                invitee("0912***4567", "pending", "در انتظار اولین خرید", 0)] }));
            screen.trigger();
            tryCompare(named("referral.code"), "text", "NEW00001");
            tryCompare(named("referral.invitedCount"), "label", "۱");
            compare(Fake.reads, 2);
        }
    }
}
