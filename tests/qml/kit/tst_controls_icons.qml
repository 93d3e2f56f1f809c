import QtQuick
import QtTest
import Pelmora.Kit

// The icon font: bundled and loaded, a ligature name draws one glyph as
// wide as the icon (not the name spelled out), and the chevron points to
// the end side of the layout in force.
Item {
    id: scene
    width: 300
    height: 200
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    VIcon { id: icon; name: "chevron_left"; size: 24 }
    VChevron { id: chevronRtl }
    Item {
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        VChevron { id: chevronLtr }
    }

    TestCase {
        name: "ControlsIcons"
        when: windowShown

        function test_fontLoaded() {
            verify(IconFont.loaded);
            compare(IconFont.family, "Material Symbols Rounded");
            compare(icon.font.family, IconFont.family);
        }

        function test_ligatureDrawsOneGlyph_data() {
            return ["chevron_left", "chevron_right", "check_circle", "error", "warning",
                    "info", "cloud_off", "refresh"].map(n => ({ tag: n, name: n }));
        }
        function test_ligatureDrawsOneGlyph(data) {
            icon.name = data.name;
            verify(icon.implicitWidth > 0);
            // Spelled out, the name would be several times wider than one em.
            verify(icon.implicitWidth <= icon.size * 1.1,
                   `${data.name} is ${icon.implicitWidth} wide`);
        }

        function test_chevronPointsToTheEnd() {
            compare(chevronRtl.name, "chevron_left");
            compare(chevronLtr.name, "chevron_right");
        }
    }
}
