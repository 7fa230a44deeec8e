#pragma once
// HTTP requests on one worker thread (libcurl), each completion delivered on
// the main thread through the scheduler's queue. Only http and https are
// spoken, redirects are not followed, TLS peers are always verified, every
// request has a time limit and a reply is read up to a size limit. Requests
// count as background work from post() until their completion is queued.

#include "engine/services/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// One POST request.
    struct Request {
        std::string url;
        std::string body;
        std::string contentType = "application/x-www-form-urlencoded";
        /// Longest time the whole request may take (connect, send, reply), in seconds.
        long timeoutSeconds = kDefaultTimeoutSeconds;
    };

    static constexpr long kDefaultTimeoutSeconds = 15;
    /// Replies longer than this fail instead of filling memory.
    static constexpr size_t kMaxReplyBytes = size_t{1} << 20;

    /// The process-wide instance (an engine singleton).
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends the request; `callback` later runs on the main thread, also when
    /// the request failed, timed out or its address was refused. A callback
    /// may run after its sender is gone: it must not capture one that can die.
    void post(Request request, Callback callback);
    /// Sends `body` to `url` with POST as a form, with the default time limit.
    void post(const std::string& url, const std::string& body, Callback callback);

    /// `text` as an application/x-www-form-urlencoded value: letters, digits and
    /// "-._~" stay, a space becomes "+", every other byte (UTF-8 included) "%XX".
    static std::string formEncode(std::string_view text);

private:
    struct Queued {
        Request request;
        Callback callback;
    };
    HttpClient();
    void workerLoop();
    HttpResponse perform(const Request& request) const;
    void complete(Callback callback, HttpResponse response) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    std::atomic<bool> stopping_{false};
    // Whether a request opened libcurl, so that it is cleaned up at the end.
    std::atomic<bool> curlOpened_{false};
    std::thread worker_;
};

} // namespace engine
