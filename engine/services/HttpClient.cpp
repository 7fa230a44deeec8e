#include "engine/services/HttpClient.h"

#include "common/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { CurlLibrary::get()->easyCleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { CurlLibrary::get()->slistFreeAll(list); }
};

// Taking less than offered makes libcurl fail the transfer: an endless reply
// ends there instead of filling memory.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const size_t bytes = size * count;
    if (body->size() + bytes > HttpClient::kMaxReplyBytes) return 0;
    body->append(data, bytes);
    return bytes;
}

// Lets shutdown abort a transfer instead of waiting for its timeout.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool keptInForm(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Constructed first so that it is destroyed after this client, whose
    // worker may still report to it while shutting down.
    BackgroundWork::instance();
    worker_ = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Not while a transfer could run, and never for a library never opened.
    if (curlOpened_) CurlLibrary::get()->globalCleanup();
}

std::string HttpClient::formEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (keptInForm(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

void HttpClient::post(const std::string& url, const std::string& body, Callback callback) {
    Request request;
    request.url = url;
    request.body = body;
    post(std::move(request), std::move(callback));
}

void HttpClient::post(Request request, Callback callback) {
    BackgroundWork::instance().started();
    if (!isWebAddress(request.url)) {
        common::logWarning("http") << "refusing '" << request.url << "': only http and https addresses are requested";
        HttpResponse refused;
        refused.error = "not an http or https address";
        complete(std::move(callback), std::move(refused));
        return;
    }
    // Opened and set up here, on the asking thread: the TLS library keeps
    // what it sets up in that thread's state, which lives to the end of the
    // program, where the worker's would be lost when the worker ends.
    if (!CurlLibrary::get()) {
        HttpResponse failed;
        failed.error = "the HTTP library cannot be loaded";
        complete(std::move(callback), std::move(failed));
        return;
    }
    curlOpened_ = true;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Queued{std::move(request), std::move(callback)});
    }
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                // Requests never sent still count as pending work; release them.
                for (size_t i = 0; i < queue_.size(); ++i) BackgroundWork::instance().finished();
                queue_.clear();
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = perform(next.request);
        complete(std::move(next.callback), std::move(response));
    }
}

HttpResponse HttpClient::perform(const Request& request) const {
    HttpResponse response;
    const CurlLibrary* library = CurlLibrary::get(); // opened by post()
    std::unique_ptr<CURL, CurlDeleter> curl(library->easyInit());
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        library->slistAppend(nullptr, ("Content-Type: " + request.contentType).c_str()));
    // A longer body would otherwise wait for a "100 Continue" that not every
    // server sends. Appending keeps the list's head; null means no memory.
    if (!headers || !library->slistAppend(headers.get(), "Expect:")) {
        response.error = "cannot build the request headers";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    library->easySetopt(handle, CURLOPT_URL, request.url.c_str());
    library->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    library->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    library->easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    library->easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    library->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(handle, CURLOPT_TIMEOUT, std::max(1L, request.timeoutSeconds));
    library->easySetopt(handle, CURLOPT_POST, 1L);
    library->easySetopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    library->easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    library->easySetopt(handle, CURLOPT_HTTPHEADER, headers.get());
    library->easySetopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    library->easySetopt(handle, CURLOPT_WRITEDATA, &response.body);
    library->easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    library->easySetopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping_));
    library->easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
    CURLcode result = library->easyPerform(handle);
    if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : library->easyStrerror(result);
        common::logWarning("http") << request.url << ": " << response.error;
        return response;
    }
    library->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.succeeded = response.status >= 200 && response.status < 300;
    if (!response.succeeded) common::logWarning("http") << request.url << ": status " << response.status;
    return response;
}

void HttpClient::complete(Callback callback, HttpResponse response) const {
    auto deliver = [callback = std::move(callback), response = std::move(response)] {
        if (callback) callback(response);
    };
    Director::instance().getScheduler()->performFunctionInMainThread(std::move(deliver));
    // Finished only once the completion is queued, so a settle sees no gap.
    BackgroundWork::instance().finished();
}

} // namespace engine
