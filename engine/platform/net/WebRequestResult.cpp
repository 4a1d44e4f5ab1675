/*
 * Gives each result its enumerator's spelling as a string literal, so the pointer stays valid for
 * the whole run.
 */
#include "engine/platform/net/WebRequestResult.h"

namespace engine {

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Only a value outside the enumerators gets here.
    return "InProgress";
}

}  // namespace engine
