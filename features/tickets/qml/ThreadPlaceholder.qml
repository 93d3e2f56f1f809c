import QtQuick
import Pelmora.Kit

// What a thread shows while it is not there: three skeleton blocks. Its
// component lives here, in a file without bound components, so that the
// asynchronous view's Loader may make it.
QtObject {
    readonly property Component rows: Component {
        SkeletonList {
            count: 3
            blockHeight: 88
        }
    }
}
