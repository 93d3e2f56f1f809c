import QtQuick
import Pelmora.Kit

// What the devices screen shows while no roster is there: the allowance and
// two cards as skeleton blocks. Its component lives here, in a file without
// bound components, so that the asynchronous view's Loader may make it.
QtObject {
    readonly property Component rows: Component {
        SkeletonList {
            count: 3
            blockHeight: 96
        }
    }
}
