#include "Scripts/Game/Common/GameRater.h"

#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/net/StoreReview.h"
#include "engine/platform/net/WebRequest.h"
#include "engine/platform/window/Application.h"

namespace tavimo {

void GameRater::TryRateTheGame() {
    if (!IsReviewLevel(LocalDataManager::Instance().CurLevelIdx)) return;
    StartCoroutine(CheckInternetConnection([this](bool isConnected) { OnConnectivityChecked(isConnected); }));
}

// Only a connection error or an error status counts as offline: any answer at all shows
// the device can reach the store.
engine::Routine GameRater::CheckInternetConnection(std::function<void(bool)> action) {
    bool isConnected = false;
    if (!ConnectivityCheckUrl.empty()) {
        const engine::WebRequest::OperationPtr request = engine::WebRequest::Get(ConnectivityCheckUrl);
        co_await *request;
        const engine::WebRequestResult result = request->GetResult();
        isConnected = result != engine::WebRequestResult::ConnectionError &&
                      result != engine::WebRequestResult::ProtocolError;
    }
    ConnectivityChecked.Emit(isConnected);
    action(isConnected);
}

void GameRater::OnConnectivityChecked(bool isConnected) {
    if (!isConnected) return ReviewSkipped.Emit("offline");
    if (engine::Application::GetPlatform() != engine::RuntimePlatform::Android)
        return ReviewSkipped.Emit("no store review on this platform");
    StartCoroutine(TriggerGooglePlayReview());
}

// Whether the store then shows its sheet is the store's decision; its answer is not read.
engine::Routine GameRater::TriggerGooglePlayReview() {
    const engine::StoreReview::OperationPtr request = engine::StoreReview::RequestReviewFlow();
    co_await *request;
    if (request->HasError()) {
        ReviewSkipped.Emit("the store refused the review");
        co_return;
    }
    const engine::StoreReview::OperationPtr launch = engine::StoreReview::LaunchReviewFlow(request->ticket);
    co_await *launch;
}

}  // namespace tavimo
