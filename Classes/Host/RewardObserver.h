#pragma once
// Credits the points the offer wall reports and tells the screens about them.

namespace observer {

class RewardObserver {
public:
    // On the frame loop: credits the points (0 or less included, as the host sent them), then
    // posts "reward_point_receive_dialog" and "point_update".
    static void getRewardPoint(int points);
};

}  // namespace observer
