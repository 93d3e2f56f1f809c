import QtQuick
import Pelmora.Kit

// What the checkout shows while no quote is there: two skeleton rows. Its
// component lives here, in a file without bound components, so that the
// asynchronous view's Loader may make it.
QtObject {
    readonly property Component rows: Component {
        SkeletonList {
            count: 2
            blockHeight: 76
        }
    }
}
