// SPDX-License-Identifier: MIT
#include "engine/platform/WebRequest.h"

#include "engine/platform/OpenUrl.h"

namespace md {

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    if (!IsWebAddress(url)) {
        r->error_ = "not an http or https address";
        r->done_ = true;
        return r;
    }
    // A time-out of 0 would mean none at all to the network library, so it is refused like NaN.
    if (!(timeoutSeconds > 0 && timeoutSeconds <= kLongestTimeout)) {
        r->error_ = "the time-out must be more than 0 and at most " + std::to_string(static_cast<int>(kLongestTimeout)) +
                    " seconds";
        r->done_ = true;
        return r;
    }
    Start(r, timeoutSeconds);
    return r;
}

}  // namespace md
