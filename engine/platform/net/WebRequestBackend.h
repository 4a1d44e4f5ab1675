#pragma once
#include <functional>
#include <string>

#include "engine/platform/net/WebRequestResult.h"

namespace engine {

// What a backend needs to know besides the address.
struct WebRequestSettings {
    // Empty: trust the system's certificate authorities. Otherwise trust only the authority
    // in this PEM file (a test server's own certificate).
    std::string caFile;
};

// The network layer under WebRequest: libcurl on a worker thread on the desktop, the
// browser's fetch on the web.
class WebRequestBackend {
public:
    // Called once with the outcome, from any thread.
    using Done = std::function<void(WebRequestOutcome)>;

    virtual ~WebRequestBackend() = default;
    virtual void Get(const std::string& url, const WebRequestSettings& settings, Done done) = 0;
    // Asks every request in flight to give up soon; each still calls its Done.
    virtual void CancelAll() {}
    // Returns once every request started has called its Done.
    virtual void WaitForAll() = 0;
};

}  // namespace engine
