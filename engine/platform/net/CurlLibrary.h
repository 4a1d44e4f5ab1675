#pragma once
// The browser build fetches through FetchWebRequestBackend instead.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

// libcurl, loaded the first time a request is made rather than when the game starts: with
// the TLS, Kerberos and LDAP libraries it pulls in it cost every launch about 5 ms of loading
// and symbol binding, and most runs never send a request (the connectivity address is empty
// by default). Only the calls the game makes are looked up.
class CurlLibrary {
public:
    // The loaded library, or null with the reason in `error` when it cannot be loaded (it is
    // not installed, or lacks a call). Loads at most once per process; safe from any thread.
    static const CurlLibrary* Get(std::string& error);

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

    // The library in `file` (a soname or a path), or null with the reason; loads it anew on
    // every call, for tests. The game goes through Get.
    static std::unique_ptr<CurlLibrary> Open(const std::string& file, std::string& error);
};

}  // namespace engine
#endif
