/*
 * Ends a request; a status of 400 or more, say 404, becomes "HTTP/1.1 404" unless an error was
 * given.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

void HttpRequest::Finish(long status, std::string error)
{
    status_ = status;
    if (error.empty() && status >= 400)
        error = "HTTP/1.1 " + std::to_string(status);
    error_ = std::move(error);
    if (error_.empty())
        progress_ = 1;
    done_ = true;
}

} // namespace engine
