import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Referral

// The referral screen (/account/referral): a list page titled
// "دعوت دوستان" over the asynchronous view of the account's referral
// overview. Pull, F5, the refresh action and the retry buttons all
// invalidate it: the controller fetches again at once and the screen
// follows the new fetch.
VListPage {
    id: root
    objectName: "referralScreen"

    title: ReferralTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LoadFollower follower: LoadFollower {
        status: ReferralController.status
    }

    /// Invalidates the overview; the promise settles when the new fetch
    /// has ended.
    function reload() {
        ReferralController.refresh();
        return root.follower.settled();
    }

    Component.onCompleted: ReferralController.ensureLoaded()

    AsyncView {
        objectName: "referral.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 3
            blockHeight: 140
        }
        builder: Component {
            ReferralContent {}
        }
    }
}
