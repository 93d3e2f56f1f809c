import QtQuick
import QtTest
import Pelmora.Kit

// Right to left: a section's title starts at the right and its trailing
// element sits at the left (the end side). The brand mark's corner radius
// is 20 from a size of 56 up, else 14.
Item {
    id: scene
    width: 420
    height: 300
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    VSection {
        id: section
        width: 400
        title: "تنظیمات"
        subtitle: "برای همه‌ی دستگاه‌ها"
        trailing: VChip { id: chip; label: "فعال" }
    }
    BrandMark { id: mark; y: 150 }

    TestCase {
        name: "ControlsLayout"
        when: windowShown

        function test_sectionRunsRightToLeft() {
            const title = section.children[0].children[0];
            compare(title.effectiveHorizontalAlignment, Text.AlignRight);
            const chipLeft = chip.mapToItem(section, 0, 0).x;
            verify(chipLeft < section.width / 2);
            fuzzyCompare(chipLeft, 4, 0.5);
        }

        function test_brandMarkRadius_data() {
            return [{ tag: "78", size: 78, radius: 20 }, { tag: "56", size: 56, radius: 20 },
                    { tag: "55.9", size: 55.9, radius: 14 }, { tag: "38", size: 38, radius: 14 }];
        }
        function test_brandMarkRadius(data) {
            mark.size = data.size;
            compare(mark.radius, data.radius);
            compare(mark.width, data.size);
        }

        function test_brandMarkShowsTheLogo() {
            const image = mark.children[1];
            tryCompare(image, "status", Image.Ready);
            fuzzyCompare(image.width, mark.size * 0.66, 0.01);
        }
    }
}
