#pragma once
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/net/WebRequestBackend.h"

namespace engine {

// GET with libcurl, one worker thread a request (the game makes a handful a session).
// Peers are verified against the system's certificate authorities, or the settings' CA
// file; only http and https are spoken; loopback never goes through a proxy. A request
// can be cancelled while it waits, so that closing the game never waits for a slow server.
class CurlWebRequestBackend : public WebRequestBackend {
public:
    ~CurlWebRequestBackend() override;

    void Get(const std::string& url, const WebRequestSettings& settings, Done done) override;
    void CancelAll() override;
    void WaitForAll() override;

    // The blocking request itself, on the calling thread. Once `cancelled` is set it gives
    // up within a twentieth of a second, as a connection error.
    static WebRequestOutcome Perform(const std::string& url, const WebRequestSettings& settings,
                                     const std::atomic<bool>& cancelled);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };
    void JoinFinished();

    std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace engine
