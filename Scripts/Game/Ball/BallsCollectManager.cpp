#include "Scripts/Game/Ball/BallsCollectManager.h"

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Player/PlayerHand.h"

namespace tavimo {

// A ball destroyed while listed can be neither frozen nor handed over, so it holds no one up.
bool BallsCollectManager::IsGroupReadyToCollect(const BallsGroup& group) {
    for (const engine::Ref<Ball>& ball : group.Balls)
        if (ball && !ball->GetIsKinematic()) return false;
    return true;
}

void BallsCollectManager::Update() {
    if (!IsInPlay()) return;
    const Level* level = LevelSetup::Instance().GetCurLvl();
    if (!level) return;
    if (!IsKnownClear(*level)) {
        const ClearBoard now{BodiesMotion::Of(GetGameObject()), BallsManager::Instance().GetListStamp(), level,
                             level->StopYPos};
        clearBoard_ = FreezeBallsAtOrBelow(level->StopYPos) ? now : ClearBoard{};
    }
    OfferReadyGroups();
}

bool BallsCollectManager::IsKnownClear(const Level& level) const {
    return clearBoard_.level == &level && clearBoard_.stopY == level.StopYPos &&
           BodiesMotion::Of(GetGameObject()).SameAs(clearBoard_.motion) &&
           BallsManager::Instance().GetListStamp() == clearBoard_.balls;
}

// Only in play proper: the fail and complete sequences leave the board as it is.
bool BallsCollectManager::IsInPlay() {
    return GameStateManager::Instance().GetCurGameState() == GameState::InGame &&
           InGameManager::Instance().GetCurInGameState() == InGameState::InGame;
}

// A ball stops where it is, whatever its speed, and stays on the board until its group goes.
bool BallsCollectManager::FreezeBallsAtOrBelow(float stopY) {
    bool noneFrozen = true;
    for (const engine::Ref<Ball>& ref : BallsManager::Instance().GetBalls()) {
        Ball* ball = ref.Get();
        if (!ball || ball->GetIsKinematic() || ball->GetTransform().GetPosition().y > stopY) continue;
        ball->MakeKinematic();
        noneFrozen = false;
    }
    return noneFrozen;
}

// The tray accepts at most one group per frame (it spaces insertions out), so groups that
// became ready together go in list order, a few frames apart.
void BallsCollectManager::OfferReadyGroups() {
    const std::vector<engine::Ref<BallsGroup>>& groups = BallsGroupsManager::Instance().GetBallsGroups();
    // By index: the tray may end the level while it is offered a group.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        BallsGroup* group = groups[i].Get();  // a group absorbed by a merge may be gone
        if (!group || !IsGroupReadyToCollect(*group)) continue;
        offered_.clear();
        for (const engine::Ref<Ball>& ball : group->Balls)
            if (ball) offered_.push_back(ball.Get());
        if (PlayerHand::Instance().TryAddBallsToHand(offered_)) group->Balls.clear();
    }
}

}  // namespace tavimo
