#pragma once
#include "engine/platform/net/WebRequestBackend.h"

namespace engine {

// GET through the browser's fetch (the web build only). The browser does TLS and its own
// certificate checks; a test CA cannot be added from here, so the settings are unused.
class FetchWebRequestBackend : public WebRequestBackend {
public:
    void Get(const std::string& url, const WebRequestSettings& settings, Done done) override;
    // Fetches finish on the browser's event loop, which cannot be waited for from inside it.
    void WaitForAll() override {}
};

}  // namespace engine
