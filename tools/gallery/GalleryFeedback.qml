import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// Feedback: inline messages in each tone, the error and empty views,
// loading placeholders, AsyncView in each state, a snack on screen and the
// refresh action idle and busy.
Column {
    id: root

    spacing: Theme.spacing.gap8

    // The values behind the AsyncView samples, driven once at creation.
    AsyncValue {
        id: loadingValue
    }
    AsyncValue {
        id: dataValue
        Component.onCompleted: succeed("۱۲ دستگاه متصل")
    }
    AsyncValue {
        id: errorValue
        Component.onCompleted: fail("سرور پاسخ نداد")
    }
    AsyncValue {
        id: staleValue
        Component.onCompleted: {
            succeed("۸ دستگاه متصل");
            reload();
            fail("سرور پاسخ نداد");
        }
    }

    component Sample: Text {
        required property var modelData
        text: modelData
        font: Theme.text.bodyMedium.font
        color: Theme.colors.ink
    }

    // The name of the state shown below it.
    component Caption: Text {
        width: parent.width
        topPadding: Theme.spacing.gap8
        font: Theme.text.labelMedium.font
        color: Theme.colors.inkMuted
    }

    VSection {
        width: parent.width
        title: "پیام‌ها"
    }
    InlineMessage {
        width: parent.width
        tone: MessageTone.Error
        message: "رمز عبور درست نیست."
    }
    InlineMessage {
        width: parent.width
        tone: MessageTone.Warning
        message: "اشتراک شما تا سه روز دیگر تمام می‌شود."
    }
    InlineMessage {
        width: parent.width
        tone: MessageTone.Info
        message: "تغییرات پس از اتصال دوباره اعمال می‌شوند."
    }

    VSection {
        width: parent.width
        title: "خطا و خالی"
    }
    ErrorView {
        width: parent.width
        error: errorValue.error
        retry: () => {}
    }
    EmptyView {
        width: parent.width
        iconName: "info"
        title: "هنوز دستگاهی نیست"
        message: "نخستین دستگاه خود را اضافه کنید."
        action: VButton {
            label: "افزودن دستگاه"
            expand: false
            action: () => {}
        }
    }

    VSection {
        width: parent.width
        title: "در حال بارگذاری"
    }
    Skeleton {
        height: 44
    }
    SkeletonList {
        width: parent.width
        count: 2
        blockHeight: 60
    }

    VSection {
        width: parent.width
        title: "داده‌های ناهمگام"
    }
    Caption {
        text: "در حال بارگذاری"
    }
    AsyncView {
        width: parent.width
        value: loadingValue
        loading: Skeleton {
            height: 44
        }
        builder: Sample {}
    }
    Caption {
        text: "داده"
    }
    AsyncView {
        width: parent.width
        value: dataValue
        builder: Sample {}
    }
    Caption {
        text: "خطا"
    }
    AsyncView {
        width: parent.width
        value: errorValue
        retry: () => {}
        builder: Sample {}
    }
    Caption {
        text: "داده با خطای تازه"
    }
    AsyncView {
        width: parent.width
        value: staleValue
        retry: () => {}
        builder: Sample {}
    }

    VSection {
        width: parent.width
        title: "پیام کوتاه و تازه‌سازی"
    }
    VSnack {
        id: snack
        objectName: "gallery.snack"
        width: parent.width
        height: implicitHeight
        Component.onCompleted: showDone("تنظیمات ذخیره شد.")
    }
    Row {
        width: parent.width
        spacing: Theme.spacing.gap16
        VRefreshAction {}
        VRefreshAction {
            busy: true
        }
    }
}
