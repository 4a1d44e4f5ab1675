/*
 * Loads libcurl at run time and fills a table of function pointers for callers to use in place of
 * linked functions. Open loads a file and looks up each call, failing as a whole when one is
 * missing; Get runs Open once, performs the global set-up and keeps the result. Success and
 * failure both stay in statics, so a later caller gets the same library or the same reason without
 * another attempt.
 */
#ifndef __EMSCRIPTEN__
#include "engine/platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// libcurl's soname since 7.16, in 8 too.
constexpr const char* kDefaultFile = "libcurl.so.4";

template <typename Function>
bool Find(void* handle, const std::string& file, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function) return true;
    error = file + " has no " + name;
    return false;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::unique_ptr<CurlLibrary> library;
    static std::string failure;
    static std::once_flag once;
    // Threads that arrive during the first load wait here, so none reads library or failure before
    // both are settled.
    std::call_once(once, [] {
        library = Open(kDefaultFile, failure);
        // libcurl asks for its global set-up before any other call and any thread of its own.
        if (library && library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            library.reset();
            failure = std::string(kDefaultFile) + " could not set itself up";
        }
    });
    if (!library) error = failure;
    return library.get();
}

// The library stays loaded for the rest of the process: its threads and handles may outlive
// any one request.
std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& file, std::string& error) {
    // RTLD_NOW resolves the library's functions here, so a broken installation fails at loading
    // instead of in the middle of a request.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = "cannot load " + file + (reason ? std::string(": ") + reason : std::string());
        return nullptr;
    }
    auto lib = std::make_unique<CurlLibrary>();
    // The chain stops at the first missing name, so error tells that one; the half-filled table is
    // then dropped and the handle released.
    const bool complete =
        Find(handle, file, "curl_global_init", lib->global_init, error) && Find(handle, file, "curl_easy_init", lib->easy_init, error) &&
        Find(handle, file, "curl_easy_setopt", lib->easy_setopt, error) &&
        Find(handle, file, "curl_easy_getinfo", lib->easy_getinfo, error) &&
        Find(handle, file, "curl_easy_cleanup", lib->easy_cleanup, error) &&
        Find(handle, file, "curl_easy_strerror", lib->easy_strerror, error) &&
        Find(handle, file, "curl_multi_init", lib->multi_init, error) &&
        Find(handle, file, "curl_multi_add_handle", lib->multi_add_handle, error) &&
        Find(handle, file, "curl_multi_perform", lib->multi_perform, error) &&
        Find(handle, file, "curl_multi_info_read", lib->multi_info_read, error) &&
        Find(handle, file, "curl_multi_poll", lib->multi_poll, error) &&
        Find(handle, file, "curl_multi_remove_handle", lib->multi_remove_handle, error) &&
        Find(handle, file, "curl_multi_cleanup", lib->multi_cleanup, error);
    if (complete) return lib;
    dlclose(handle);
    return nullptr;
}

}  // namespace engine
#endif
