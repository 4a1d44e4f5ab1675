// Only the browser build has fetch; the desktop uses CurlWebRequestBackend.
#ifdef __EMSCRIPTEN__
#include "engine/platform/net/FetchWebRequestBackend.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Carries the callback through the C interface, whose userData is a bare pointer: Get allocates
// the context and Finished takes it back.
struct FetchContext {
    WebRequestBackend::Done done;
};

// Status 0 means the browser got no answer at all (offline, refused, blocked).
WebRequestOutcome OutcomeOf(const emscripten_fetch_t& fetch) {
    WebRequestOutcome outcome;
    outcome.responseCode = fetch.status;
    if (fetch.status == 0) {
        outcome.result = WebRequestResult::ConnectionError;
        outcome.error = "the browser got no answer";
    } else if (fetch.status >= 400) {
        outcome.result = WebRequestResult::ProtocolError;
        outcome.error = "the server answered " + std::to_string(fetch.status);
    } else {
        outcome.result = WebRequestResult::Success;
        // Copied, because the data goes away when Finished closes the fetch.
        if (fetch.data) outcome.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return outcome;
}

// Serves both success and error, and OutcomeOf tells them apart by the status. The order matters:
// the outcome is taken before the close frees the fetch, and the callback runs last, when nothing
// of the fetch is needed any more.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<FetchContext> context(static_cast<FetchContext*>(fetch->userData));
    WebRequestOutcome outcome = OutcomeOf(*fetch);
    emscripten_fetch_close(fetch);
    context->done(std::move(outcome));
}

}  // namespace

void FetchWebRequestBackend::Get(const std::string& url, const WebRequestSettings& /*settings*/, Done done) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Has the browser's answer gathered in memory, which is where OutcomeOf finds fetch.data.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = new FetchContext{std::move(done)};
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace engine
#endif
