#include <gtest/gtest.h>

#include <string>

#include "engine/platform/net/CurlLibrary.h"

namespace {

using engine::CurlLibrary;

struct Unloadable {
    const char* file;
    const char* reason;
};

// A library that is not there, or is not libcurl, is refused with the file and what is
// missing, never half loaded (a request then fails as a connection error that says so).
TEST(CurlLibraryTest, ALibraryThatIsMissingOrNotLibcurlIsRefusedNamingTheFile) {
    const Unloadable cases[] = {
        {"libtavimo-no-such-curl.so.4", "cannot load libtavimo-no-such-curl.so.4"},
        {"libm.so.6", "libm.so.6 has no curl_global_init"},
    };
    for (const Unloadable& c : cases) {
        std::string error;
        EXPECT_EQ(CurlLibrary::Open(c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

TEST(CurlLibraryTest, TheSystemsLibcurlHasEveryCallTheGameMakes) {
    std::string error;
    const CurlLibrary* lib = CurlLibrary::Get(error);
    ASSERT_NE(lib, nullptr) << error;
    EXPECT_NE(lib->easy_strerror(CURLE_COULDNT_CONNECT), nullptr);
    CURL* curl = lib->easy_init();
    ASSERT_NE(curl, nullptr);
    EXPECT_EQ(lib->easy_setopt(curl, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
    lib->easy_cleanup(curl);
}

}  // namespace
