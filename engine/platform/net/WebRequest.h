#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/net/WebRequestBackend.h"
#include "engine/platform/net/WebRequestOperation.h"

namespace engine {

// Asynchronous GET. The answer is fetched off the main thread and completes the operation
// on the main thread, through the MainThreadDispatcher, whenever it comes; the main thread
// never waits for it. Only headless runs fix the moment of delivery in game time
// (SetDeliveryDelay), so their logs repeat whatever the network does.
class WebRequest {
public:
    using OperationPtr = std::shared_ptr<WebRequestOperation>;
    // Sees each request as it is sent (done false) and as it completes (done true).
    using Observer = std::function<void(const WebRequestOperation& operation, bool done)>;

    // An empty address sends nothing: the operation is done at once with a connection error.
    static OperationPtr Get(const std::string& url);

    // Trust only the authority in this PEM file instead of the system's (a test server);
    // empty returns to the system's.
    static void SetCaFile(std::string path);
    // Deliver every answer exactly `seconds` of game time after its request, waiting for it
    // if it is late (so only for headless runs, where nobody watches the frames). Without it
    // (the default) an answer is delivered at the first pump after it arrives. Desktop only:
    // the browser cannot be waited for.
    static void SetDeliveryDelay(std::optional<double> seconds);
    static void SetObserver(Observer observer);
    // nullptr: the platform's own backend.
    static void UseBackend(std::unique_ptr<WebRequestBackend> backend);

    // Cancels requests in flight, drops their answers, and goes back to the defaults.
    static void Reset();

private:
    static void Deliver(WebRequestOperation& operation, WebRequestOutcome outcome);
};

}  // namespace engine
