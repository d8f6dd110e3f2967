// SPDX-License-Identifier: MIT
// The browser's web requests: the page's own fetch, which answers between frames on the one thread.
#include "engine/platform/WebRequest.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>

namespace md {

namespace {
// Nobody needs a huge answer: a longer one fails the request, as on the desktop.
constexpr size_t kLongestBody = 1u << 20;
}  // namespace

void WebRequest::Start(std::shared_ptr<WebRequest> request, double timeoutSeconds) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    // The request stays alive in the fetch's hands until one of the two calls below ends it.
    attr.userData = new std::shared_ptr<WebRequest>(std::move(request));
    static constexpr auto finish = [](emscripten_fetch_t* fetch, bool ok) {
        auto* held = static_cast<std::shared_ptr<WebRequest>*>(fetch->userData);
        WebRequest& r = **held;
        r.status_ = fetch->status;
        if (ok && fetch->numBytes > kLongestBody) {
            r.error_ = "the answer is longer than a megabyte";
        } else if (ok) {
            r.body_.assign(fetch->data, fetch->numBytes);
        } else {
            // The page is told no more than this: a refused cross-site request looks the same.
            r.error_ = fetch->status == 0 ? "the request failed: no answer, a time-out or a refused cross-site request"
                                          : "the server answered " + std::to_string(fetch->status);
        }
        r.done_ = true;
        emscripten_fetch_close(fetch);
        delete held;
    };
    attr.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, false); };
    emscripten_fetch(&attr, (*static_cast<std::shared_ptr<WebRequest>*>(attr.userData))->url_.c_str());
}

void WebRequest::StopAll(double) {}  // the page's fetches end with the page


}  // namespace md
