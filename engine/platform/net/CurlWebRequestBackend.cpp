// The browser build fetches through FetchWebRequestBackend instead.
#ifndef __EMSCRIPTEN__
#include "engine/platform/net/CurlWebRequestBackend.h"

#include "engine/platform/net/CurlLibrary.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

// Enough to look at; the rest of a large page is read and dropped.
constexpr std::size_t kBodyKept = 64 * 1024;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTimeoutSeconds = 20;
// How long a wait for the network lasts before a cancel is looked at again.
constexpr int kCancelCheckMilliseconds = 50;

// libcurl calls this for each piece of the body and ends the transfer with a write error if told
// that fewer bytes were taken. So the full count is returned even when part is dropped: with 65000
// bytes held, a piece of 1000 adds 536 and still reports 1000.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (body.size() < kBodyKept) body.append(data, std::min(bytes, kBodyKept - body.size()));
    return bytes;
}

// libcurl keeps the bare pointers to body and errorText, so both must outlive the transfer;
// Perform holds them on its stack until after the handle is cleaned up.
void SetOptions(const CurlLibrary& lib, CURL* curl, const std::string& url, const WebRequestSettings& settings, std::string& body,
                char* errorText) {
    lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps libcurl from using signals for its timeouts, which do not mix with transfers on worker
    // threads.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) lib.easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
}

// A status of 400 or above is still a completed transfer, so 404 gives ProtocolError, "the server
// answered 404" and the page itself. When the transfer failed, the body is dropped, but
// responseCode keeps the status it was given.
WebRequestOutcome Classify(const CurlLibrary& lib, CURLcode code, long status, const char* errorText, std::string body) {
    WebRequestOutcome outcome;
    outcome.responseCode = status;
    if (code == CURLE_OK) {
        outcome.result = status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
        if (status >= 400) outcome.error = "the server answered " + std::to_string(status);
        outcome.body = std::move(body);
        return outcome;
    }
    const bool unreadable = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING;
    outcome.result = unreadable ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError;
    // libcurl's own text is more exact than the general one for the code, but the buffer stays
    // empty when it wrote none.
    outcome.error = errorText[0] ? errorText : lib.easy_strerror(code);
    return outcome;
}

// The transfer of one handle, driven in short waits (a blocking perform could only be
// interrupted at libcurl's own pace, about once a second when nothing arrives).
CURLcode Transfer(const CurlLibrary& lib, CURL* curl, const std::atomic<bool>& cancelled) {
    CURLM* multi = lib.multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    lib.multi_add_handle(multi, curl);
    CURLcode code = CURLE_OK;
    for (;;) {
        if (cancelled) {
            // Serves as the sign of a cancel: Perform looks for this code and supplies its own
            // wording.
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (lib.multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // No transfer runs any more once it has ended, well or badly. Its result comes through the
        // message queue, since what multi_perform returns speaks only for the multi handle.
        if (running == 0) {
            int left = 0;
            while (const CURLMsg* message = lib.multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            break;
        }
        // Wakes early on network activity, so the limit bounds an idle wait and does not slow a
        // busy transfer.
        lib.multi_poll(multi, nullptr, 0, kCancelCheckMilliseconds, nullptr);
    }
    // The easy handle leaves the multi handle before that is cleaned up, and stays usable: Perform
    // still asks it for the status.
    lib.multi_remove_handle(multi, curl);
    lib.multi_cleanup(multi);
    return code;
}

}  // namespace

WebRequestOutcome CurlWebRequestBackend::Perform(const std::string& url, const WebRequestSettings& settings,
                                                 const std::atomic<bool>& cancelled) {
    std::string unavailable;
    const CurlLibrary* lib = CurlLibrary::Get(unavailable);
    if (!lib) return {WebRequestResult::ConnectionError, 0, "the HTTP client is not available: " + unavailable, {}};
    CURL* curl = lib->easy_init();
    if (!curl) return {WebRequestResult::ConnectionError, 0, "the HTTP client could not start", {}};
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(*lib, curl, url, settings, body, errorText);
    const CURLcode code = Transfer(*lib, curl, cancelled);
    // Written before Classify, which prefers errorText to libcurl's general words for the code.
    if (code == CURLE_ABORTED_BY_CALLBACK) std::snprintf(errorText, CURL_ERROR_SIZE, "the request was cancelled");
    long status = 0;
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easy_cleanup(curl);
    return Classify(*lib, code, status, errorText, std::move(body));
}

void CurlWebRequestBackend::Get(const std::string& url, const WebRequestSettings& settings, Done done) {
    std::string unavailable;
    CurlLibrary::Get(unavailable);  // set up before any thread, as libcurl asks; a failure is told by Perform
    std::lock_guard lock(mutex_);
    JoinFinished();
    // Both flags are shared by the thread and its list entry, so each lives until the later of the
    // two lets go.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([url, settings, done = std::move(done), finished, cancelled] {
        // The finished flag is set only after the callback has returned, so JoinFinished joins
        // threads that have nothing left to do but exit, and Get is not held up by a running one.
        done(Perform(url, settings, *cancelled));
        *finished = true;
    });
    workers_.push_back({std::move(thread), std::move(finished), std::move(cancelled)});
}

void CurlWebRequestBackend::CancelAll() {
    std::lock_guard lock(mutex_);
    for (Worker& w : workers_) *w.cancelled = true;
}

void CurlWebRequestBackend::JoinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!*it->finished) {
            ++it;
            continue;
        }
        it->thread.join();
        it = workers_.erase(it);
    }
}

// The list is swapped out under the lock and joined outside it, so another thread's Get or
// CancelAll is not blocked meanwhile. CancelAll no longer sees workers taken this way, so a cancel
// has to come first, as in the destructor. Not to be called from a Done callback, whose thread
// would then join itself.
void CurlWebRequestBackend::WaitForAll() {
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& w : workers) w.thread.join();
}

// Nothing may wait on a slow server when the game closes.
CurlWebRequestBackend::~CurlWebRequestBackend() {
    CancelAll();
    WaitForAll();
}

}  // namespace engine
#endif
