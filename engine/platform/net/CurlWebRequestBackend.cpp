// The browser build fetches through FetchWebRequestBackend instead.
#ifndef __EMSCRIPTEN__
#include "engine/platform/net/CurlWebRequestBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {
namespace {

// Enough to look at; the rest of a large page is read and dropped.
constexpr std::size_t kBodyKept = 64 * 1024;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTimeoutSeconds = 20;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (body.size() < kBodyKept) body.append(data, std::min(bytes, kBodyKept - body.size()));
    return bytes;
}

void SetOptions(CURL* curl, const std::string& url, const WebRequestSettings& settings, std::string& body,
                char* errorText) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
}

WebRequestOutcome Classify(CURLcode code, long status, const char* errorText, std::string body) {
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
    outcome.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return outcome;
}

}  // namespace

WebRequestOutcome CurlWebRequestBackend::Perform(const std::string& url, const WebRequestSettings& settings) {
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return {WebRequestResult::ConnectionError, 0, "the HTTP client could not start", {}};
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(curl, url, settings, body, errorText);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return Classify(code, status, errorText, std::move(body));
}

void CurlWebRequestBackend::Get(const std::string& url, const WebRequestSettings& settings, Done done) {
    InitCurlOnce();  // before any thread, as libcurl asks
    std::lock_guard lock(mutex_);
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([url, settings, done = std::move(done), finished] {
        done(Perform(url, settings));
        *finished = true;
    });
    workers_.push_back({std::move(thread), std::move(finished)});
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

void CurlWebRequestBackend::WaitForAll() {
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& w : workers) w.thread.join();
}

CurlWebRequestBackend::~CurlWebRequestBackend() { WaitForAll(); }

}  // namespace engine
#endif
