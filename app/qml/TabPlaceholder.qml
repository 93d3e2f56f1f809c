import QtQuick
import Pelmora.Kit

// A tab whose screen is not built yet: its title and nothing more.
VListPage {

    animate: false
    bottomPadding: 96
}
