import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Logs
import LogsRig

// The history screen over the program's controller: what shows for each
// state of the settings, the entry tiles, the clearing question and its
// two answers, the switch with its lock and its failure, and a failed load
// with retry.
Item {
    id: scene
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        LogsScreen {
            width: 420
            height: 760
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "LogsScreen"
        when: windowShown

        property Item screen: null

        /// Three entries as the service sends them, newest first.
        function three() {
            return [
                { id: 3, ts: "2024-05-02T06:35:00Z", domain: "ads.example.com", query_type: "A",
                  response_type: "blocked", response_time_ms: 12, reason: "ads" },
                { id: 2, ts: "2024-05-02T05:30:00Z", domain: "video.example.net",
                  response_type: "proxied" },
                { id: 1, ts: "not a time", domain: "a.ir", response_type: "nxdomain",
                  response_time_ms: 230.7 }
            ];
        }

        /// Opens a fresh screen over the settings given and waits until the
        /// history is shown; the calls of the load are left recorded.
        function open(enabled, stored, options) {
            const o = options ?? {};
            Rig.setSettings(enabled, stored, o.allowed ?? true, o.retention ?? 30, o.plan ?? "طلایی");
            Rig.setRows(o.rows ?? []);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "logs.view").showsData, 3000, "the history is not shown");
            waitForRendering(screen);
        }

        /// Every item under `item` named `name`, in the order drawn.
        function allNamed(item, name) {
            let found = [];
            const children = item.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === name)
                    found.push(children[i]);
                found = found.concat(allNamed(children[i], name));
            }
            return found;
        }
        function tiles() {
            return allNamed(screen, "logEntry").filter(tile => tile.visible)
                .sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        }
        function shown(name) {
            const item = findChild(screen, name);
            return item !== null && item.visible;
        }
        function switchTile() {
            return findChild(screen, "logs.switch");
        }
        function dialog() {
            return findChild(screen, "logs.clearDialog");
        }
        function dialogButton(name) {
            return findChild(dialog().contentItem, name);
        }
        function openDialog() {
            mouseClick(findChild(screen, "logs.clear"));
            tryVerify(() => dialog().opened);
        }

        function init() {
            Rig.reset();
            Motion.overrideStillness(true);
            snacks.clear();
        }
        function cleanup() {
            Rig.reset();
            Motion.overrideStillness(false);
        }

        function test_offWithNothingStoredShowsTheNoteAndTheSwitchOnly() {
            open(false, 0);
            compare(Rig.calls(), ["settings"]);
            compare(screen.title, "تاریخچهٔ درخواست‌ها");
            verify(shown("logs.privacyNote"));
            compare(findChild(screen, "logs.privacyText").text, LogsTexts.privacyNote);
            verify(shown("logs.switch"));
            compare(switchTile().title, "نگه‌داشتن تاریخچه");
            compare(switchTile().subtitle, "۳۰ روز نگه داشته می‌شود");
            verify(!switchTile().value);
            compare(switchTile().lockReason, "");
            verify(!shown("logs.section"));
            verify(!shown("logs.empty"));
            compare(tiles().length, 0);
        }

        function test_whatShowsBelowTheSwitch_data() {
            return [
                { tag: "on, nothing stored: the empty view", enabled: true, stored: 0,
                  retention: 0, section: false, empty: true, tiles: 0, calls: ["settings"],
                  subtitle: "خاموش است و چیزی ذخیره نمی‌شود" },
                { tag: "off with entries left: the section alone", enabled: false, stored: 250,
                  retention: 7, section: true, empty: false, tiles: 0, calls: ["settings"],
                  subtitle: "۷ روز نگه داشته می‌شود" },
                { tag: "on with 250 stored: the section and the entries", enabled: true,
                  stored: 250, retention: 30, section: true, empty: false, tiles: 3,
                  calls: ["settings", "rows 100 0"], subtitle: "۳۰ روز نگه داشته می‌شود" }
            ];
        }
        function test_whatShowsBelowTheSwitch(data) {
            open(data.enabled, data.stored, { retention: data.retention, rows: three() });
            compare(Rig.calls(), data.calls);
            compare(switchTile().subtitle, data.subtitle);
            compare(switchTile().value, data.enabled);
            compare(shown("logs.section"), data.section);
            compare(shown("logs.empty"), data.empty);
            compare(tiles().length, data.tiles);
            if (data.section) {
                const section = findChild(screen, "logs.section");
                compare(section.title, "آخرین درخواست‌ها");
                compare(section.subtitle, "۲۵۰ مورد ذخیره شده");
                compare(findChild(screen, "logs.clear").label, "پاک‌کردن");
            }
            if (data.empty) {
                const empty = findChild(screen, "logs.empty");
                compare(empty.title, "هنوز چیزی ثبت نشده");
                compare(empty.message, "از اینجا به بعد هر درخواستی که از این حساب برود اینجا می‌آید.");
                compare(empty.iconName, "hourglass_empty");
            }
        }

        function test_entryTiles() {
            open(true, 250, { rows: three() });
            const shownTiles = tiles();
            const expected = [
                { domain: "ads.example.com", icon: "block", tone: Theme.colors.danger,
                  detail: "بسته شد · ۱۰:۰۵", time: "۱۲ms" },
                { domain: "video.example.net", icon: "sync_alt", tone: Theme.colors.accentInk,
                  detail: "از مسیر پلمورا · ۰۹:۰۰", time: "" },
                // No readable time: the moment the reply was read (07:00 UTC).
                { domain: "a.ir", icon: "check", tone: Theme.colors.inkMuted,
                  detail: "مستقیم · ۱۰:۳۰", time: "۲۳۰ms" }
            ];
            for (let i = 0; i < expected.length; ++i) {
                const tile = shownTiles[i];
                const want = expected[i];
                compare(findChild(tile, "logEntry.domain").text, "\u200E" + want.domain);
                compare(findChild(tile, "logEntry.icon").name, want.icon);
                compare(findChild(tile, "logEntry.icon").color, want.tone);
                compare(findChild(tile, "logEntry.detail").text, want.detail);
                const time = findChild(tile, "logEntry.time");
                compare(time.visible, want.time !== "");
                compare(time.text, want.time);
            }
            // Right to left: the icon at the tile's right, the domain to its
            // left and the time at the far left.
            const first = shownTiles[0];
            const iconX = findChild(first, "logEntry.icon").mapToItem(null, 0, 0).x;
            const domain = findChild(first, "logEntry.domain");
            verify(iconX > domain.mapToItem(null, 0, 0).x);
            verify(domain.mapToItem(null, 0, 0).x > findChild(first, "logEntry.time").mapToItem(null, 0, 0).x);
            compare(domain.elide, Text.ElideRight);
        }

        function test_aLongDomainIsCutOnOneLine() {
            const longName = "very-long-subdomain-name.with.many.labels.of.a.tracking.example.com";
            open(true, 1, { rows: [{ ts: "2024-05-02T06:35:00Z", domain: longName, response_type: "cached" }] });
            const domain = findChild(tiles()[0], "logEntry.domain");
            verify(domain.truncated);
            compare(domain.lineCount, 1);
        }

        function test_theClearQuestionAnsweredNoSendsNothing() {
            open(false, 250);
            Rig.clearCalls();
            openDialog();
            compare(dialog().title, "پاک‌کردن تاریخچه");
            compare(dialog().text, "همهٔ ۲۵۰ مورد ذخیره‌شده حذف می‌شود و برگشتنی نیست.");
            compare(dialogButton("confirmDialog.no").label, "انصراف");
            compare(dialogButton("confirmDialog.yes").label, "پاک کن");
            mouseClick(dialogButton("confirmDialog.no"));
            tryVerify(() => !dialog().visible);
            wait(50);
            compare(Rig.calls(), []);
            compare(snacks.count, 0);
            verify(shown("logs.section"));
        }

        function test_theClearQuestionAnsweredYesClearsAndSaysSo() {
            open(true, 250, { rows: three() });
            Rig.clearCalls();
            openDialog();
            mouseClick(dialogButton("confirmDialog.yes"));
            tryCompare(snacks, "count", 1);
            compare(Rig.calls(), ["clear", "settings"]);
            compare(snacks.signalArguments[0][0], VSnackTone.Neutral);
            compare(snacks.signalArguments[0][1], "تاریخچه پاک شد.");
            tryVerify(() => shown("logs.empty"));
            verify(!shown("logs.section"));
            compare(tiles().length, 0);
        }

        function test_aRefusedClearShowsTheFailureAndLoadsNothing() {
            open(true, 250, { rows: three() });
            Rig.clearCalls();
            Rig.refuseNext("clear", 500, "سرور پاسخ نمی‌دهد");
            openDialog();
            mouseClick(dialogButton("confirmDialog.yes"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Failure);
            compare(snacks.signalArguments[0][1], "سرور پاسخ نمی‌دهد");
            compare(Rig.calls(), ["clear"]);
            compare(tiles().length, 3);
        }

        function test_theLockOnAPlanWithoutTheHistory_data() {
            return [
                { tag: "off: locked, nothing sent", enabled: false, plan: "",
                  lock: "تاریخچهٔ درخواست‌ها در پلن فعلی شما نیست.", calls: [] },
                { tag: "off: the plan named", enabled: false, plan: "برنزی",
                  lock: "تاریخچهٔ درخواست‌ها در پلن برنزی شما نیست.", calls: [] },
                { tag: "on: switching off still works", enabled: true, plan: "", lock: "",
                  calls: ["setEnabled false", "settings"] }
            ];
        }
        function test_theLockOnAPlanWithoutTheHistory(data) {
            open(data.enabled, 0, { allowed: false, plan: data.plan });
            Rig.clearCalls();
            compare(switchTile().lockReason, data.lock);
            compare(findChild(switchTile(), "detail").text,
                    data.lock !== "" ? data.lock : "۳۰ روز نگه داشته می‌شود");
            mouseClick(switchTile());
            wait(50);
            compare(Rig.calls(), data.calls);
        }

        function test_theSwitchIsBusyWhileSavingAndAFailureShowsInASnack() {
            open(false, 0);
            Rig.clearCalls();
            Rig.refuseNext("setEnabled", 409, "تغییر انجام نشد");
            Rig.hold = true;
            mouseClick(switchTile());
            compare(Rig.calls(), ["setEnabled true"]);
            verify(switchTile().busy);
            verify(!switchTile().value);
            // Busy, the tile ignores another tap.
            mouseClick(switchTile());
            compare(Rig.calls(), ["setEnabled true"]);
            Rig.hold = false;
            Rig.release();
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "تغییر انجام نشد");
            verify(!switchTile().busy);
            verify(!switchTile().value);
            compare(Rig.calls(), ["setEnabled true"]);
        }

        function test_switchingOnLoadsTheEntries() {
            open(false, 0);
            Rig.setSettings(false, 3, true, 30, "طلایی");
            Rig.setRows(three());
            Rig.clearCalls();
            mouseClick(switchTile());
            tryVerify(() => tiles().length === 3);
            compare(Rig.calls(), ["setEnabled true", "settings", "rows 100 0"]);
            verify(switchTile().value);
            verify(!switchTile().busy);
        }

        function test_aFailedLoadShowsTheErrorAndRetries() {
            Rig.refuseNext("settings", 403, "به این بخش دسترسی ندارید.");
            screen = createTemporaryObject(screenComponent, scene);
            const view = findChild(screen, "logs.view");
            tryVerify(() => view.showsError);
            waitForRendering(screen);
            const retry = allNamed(view, "").filter(item => item.label === FeedbackTexts.retry
                                                        && item.visible);
            verify(retry.length === 1, "no retry button");
            mouseClick(retry[0]);
            tryVerify(() => view.showsData);
            verify(shown("logs.switch"));
        }

        function test_everyIconIsOneGlyph_data() {
            return ["block", "sync_alt", "bolt", "check", "history", "privacy_tip",
                    "hourglass_empty"].map(n => ({ tag: n, name: n }));
        }
        function test_everyIconIsOneGlyph(data) {
            const icon = createTemporaryObject(iconComponent, scene, { name: data.name });
            verify(icon.implicitWidth > 0);
            verify(icon.implicitWidth <= icon.size * 1.1, `${data.name} is ${icon.implicitWidth} wide`);
        }
    }

    Component {
        id: iconComponent
        VIcon {
            size: 24
        }
    }
}
