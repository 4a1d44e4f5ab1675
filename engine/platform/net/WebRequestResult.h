#pragma once
#include <string>

namespace engine {

// How a web request ended, as the game reads it.
enum class WebRequestResult {
    InProgress,
    Success,              // an answer with a status below 400
    ConnectionError,      // no answer: no address, refused, unreachable, TLS not trusted, timed out
    ProtocolError,        // the server answered with an error status (400 and up)
    DataProcessingError,  // an answer came but could not be read
};

const char* ToString(WebRequestResult result);

// What came back: the result, the status line's code (0 without an answer), a reason for
// people to read, and the start of the body.
struct WebRequestOutcome {
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
};

}  // namespace engine
