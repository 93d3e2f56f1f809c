import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// The controls: buttons, cards, chips, the chevron, the segmented bar,
// switch tiles, the brand mark and icons.
Column {
    id: root

    spacing: Theme.spacing.gap8

    VSection {
        width: parent.width
        title: "دکمه‌ها"
        subtitle: "پر، دورخط‌دار و متنی"
    }
    VButton {
        objectName: "gallery.filledButton"
        width: parent.width
        label: "اتصال"
        action: () => {}
    }
    VButton {
        width: parent.width
        variant: VButtonVariant.Outlined
        label: "تنظیمات"
        icon: "settings"
        action: () => {}
    }
    VButton {
        width: parent.width
        variant: VButtonVariant.Text
        label: "بیشتر بخوانید"
        action: () => {}
    }
    VButton {
        width: parent.width
        label: "ادامه"
        icon: "arrow_back"
        action: () => {}
    }
    VButton {
        width: parent.width
        label: "غیرفعال"
        enabled: false
        action: () => {}
    }
    VButton {
        width: parent.width
        label: "در حال ذخیره"
        busy: true
        action: () => {}
    }
    VButton {
        width: parent.width
        variant: VButtonVariant.Outlined
        label: "بدون کار"
        busy: true
    }

    VSection {
        width: parent.width
        title: "کارت‌ها"
    }
    VCard {
        objectName: "gallery.card"
        width: parent.width
        raised: false
        Text {
            width: parent.width
            text: "کارت ساده"
            font: Theme.text.bodyMedium.font
            color: Theme.colors.ink
        }
    }
    VCard {
        width: parent.width
        highlighted: true
        raised: false
        Text {
            width: parent.width
            text: "کارت برجسته"
            font: Theme.text.bodyMedium.font
            color: Theme.colors.ink
        }
    }
    VCard {
        width: parent.width
        Text {
            width: parent.width
            text: "کارت با سایه"
            font: Theme.text.bodyMedium.font
            color: Theme.colors.ink
        }
    }
    VCard {
        width: parent.width
        action: () => {}
        semanticLabel: "کارت لمسی"
        Row {
            width: parent.width
            spacing: Theme.spacing.gap8
            Text {
                width: parent.width - chevron.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: "کارت لمسی"
                font: Theme.text.bodyMedium.font
                color: Theme.colors.ink
            }
            VChevron {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    VSection {
        width: parent.width
        title: "برچسب‌ها و پیکان"
    }
    Flow {
        width: parent.width
        spacing: Theme.spacing.gap8
        VChip {
            label: "فعال"
            color: Theme.colors.good
            icon: "check_circle"
        }
        VChip {
            label: "هشدار"
            color: Theme.colors.warning
        }
        VChip {
            label: "خطا"
            color: Theme.colors.danger
        }
        VChip {
            label: "اطلاعات"
            color: Theme.colors.info
        }
        VChip {
            label: "عادی"
        }
        VChevron {}
    }

    VSection {
        width: parent.width
        title: "انتخاب"
    }
    VSegmented {
        width: parent.width
        selected: "auto"
        segments: [
            { value: "light", label: "روشن" },
            { value: "dark", label: "تیره" },
            { value: "auto", label: "خودکار" }
        ]
    }
    VSelect {
        id: gallerySelect
        width: parent.width
        label: "بخش"
        selected: "technical"
        options: [
            { value: "general", label: "عمومی" },
            { value: "technical", label: "فنی" },
            { value: "billing", label: "مالی و اشتراک" }
        ]
        onActivated: value => gallerySelect.selected = value
    }

    VSection {
        width: parent.width
        title: "کلیدها"
    }
    VSwitchTile {
        width: parent.width
        title: "اتصال خودکار"
        subtitle: "هنگام روشن شدن رایانه"
        icon: "bolt"
    }
    VSwitchTile {
        objectName: "gallery.switchOn"
        width: parent.width
        title: "محافظت"
        subtitle: "درخواست‌ها رمزنگاری می‌شوند"
        icon: "shield"
        value: true
    }
    VSwitchTile {
        width: parent.width
        title: "مسدودسازی تبلیغات"
        icon: "block"
        value: true
        lockReason: "در طرح فعلی در دسترس نیست"
    }
    VSwitchTile {
        width: parent.width
        title: "همگام‌سازی"
        subtitle: "در حال اعمال"
        icon: "sync"
        busy: true
    }

    VSection {
        width: parent.width
        title: "نشان و نمادها"
    }
    Row {
        width: parent.width
        spacing: Theme.spacing.gap16
        BrandMark {
            anchors.verticalCenter: parent.verticalCenter
        }
        BrandMark {
            anchors.verticalCenter: parent.verticalCenter
            size: 72
        }
        Repeater {
            model: ["shield", "dns", "public", "lock", "history", "settings"]
            VIcon {
                required property string modelData
                anchors.verticalCenter: parent.verticalCenter
                name: modelData
            }
        }
    }
}
