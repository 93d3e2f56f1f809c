import QtQuick
import Pelmora.Kit

// An amount of money counting in whole tomans ("۱۲٬۵۰۱ تومان"): the rials
// divided by ten and rounded as Money rounds them, written as Money writes
// its label.
VCountUp {
    /// The amount: a Money, or a number of rials.
    property var amount: 0

    value: KitFormat.tomans(amount)
    format: n => KitFormat.tomanLabel(n)
}
