import QtQuick
import Pelmora.Kit

// Three loading blocks, 72 high, while no status was fetched in this run.
SkeletonList {
    count: 3
    blockHeight: 72
}
