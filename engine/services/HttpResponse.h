#pragma once
// The outcome of one HTTP request.

#include <string>

namespace engine {

struct HttpResponse {
    /// True when a response arrived and its status is 2xx.
    bool succeeded = false;
    /// HTTP status, 0 when no response arrived.
    long status = 0;
    std::string body;
    /// Why the request failed (transport or refused address); empty on success.
    std::string error;
};

} // namespace engine
