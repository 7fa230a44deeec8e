// Requests against a one-shot HTTP server on the loopback interface.
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Scheduler.h"
#include "engine/UniqueFd.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>

namespace {

/// Accepts one connection, keeps the request and answers with a fixed reply.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = engine::UniqueFd(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_.get(), 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotServer() { thread_.join(); }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// The raw request (headers and body), once served.
    const std::string& request() const { return request_; }

private:
    void serve() {
        engine::UniqueFd client(::accept(listener_.get(), nullptr, nullptr));
        if (!client) return;
        char buffer[4096];
        for (;;) {
            auto headerEnd = request_.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                auto lengthAt = request_.find("Content-Length: ");
                size_t length = lengthAt == std::string::npos ? 0 : std::stoul(request_.substr(lengthAt + 16));
                if (request_.size() >= headerEnd + 4 + length) break;
            }
            ssize_t got = ::recv(client.get(), buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        ::send(client.get(), reply_.data(), reply_.size(), MSG_NOSIGNAL);
    }

    std::string reply_;
    engine::UniqueFd listener_;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

/// Posts and runs the main-thread queue until the completion has run.
std::optional<engine::HttpResponse> postAndWait(const std::string& url, const std::string& body) {
    std::optional<engine::HttpResponse> received;
    std::thread::id callbackThread;
    engine::HttpClient::instance().post(url, body, [&](const engine::HttpResponse& response) {
        received = response;
        callbackThread = std::this_thread::get_id();
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!received && std::chrono::steady_clock::now() < deadline) {
        engine::Director::instance().getScheduler()->drainMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(callbackThread, std::this_thread::get_id()) << "completions run on the main thread";
    EXPECT_EQ(engine::BackgroundWork::instance().pending(), 0);
    return received;
}

TEST(HttpClientTest, PostsTheBodyAndDeliversTheReply) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    auto response = postAndWait(server.url("/app/addComment.php"), "content=%E5%A5%BD&n=1");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
    EXPECT_EQ(server.request().rfind("POST /app/addComment.php HTTP/1.1\r\n", 0), 0u) << server.request();
    EXPECT_NE(server.request().find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    EXPECT_EQ(server.request().substr(server.request().size() - 21), "content=%E5%A5%BD&n=1");
}

TEST(HttpClientTest, ErrorStatusIsNotSuccess) {
    OneShotServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\nfail");
    auto response = postAndWait(server.url("/x"), "a=b");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 500);
}

TEST(HttpClientTest, RedirectsAreNotFollowed) {
    OneShotServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto response = postAndWait(server.url("/x"), "a=b");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 302);
    EXPECT_TRUE(response->body.empty());
}

TEST(HttpClientTest, RefusedAddressesAndDeadPeersFailWithAReason) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1:1/x"}) {
        auto response = postAndWait(url, "a=b");
        ASSERT_TRUE(response) << url;
        EXPECT_FALSE(response->succeeded) << url;
        EXPECT_EQ(response->status, 0) << url;
        EXPECT_FALSE(response->error.empty()) << url;
    }
    // Nothing listens on a port just released.
    std::string closedUrl;
    {
        engine::UniqueFd probe(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length);
        closedUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    auto response = postAndWait(closedUrl, "a=b");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_FALSE(response->error.empty());
}

} // namespace
