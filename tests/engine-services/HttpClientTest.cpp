// Requests against a one-shot HTTP server on the loopback interface.
#include "engine/services/HttpClient.h"
#include "engine/base/UniqueFd.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/BackgroundWork.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>

namespace {

/// Accepts one connection, keeps the request and answers with a fixed reply,
/// or, when it is silent, never answers and waits for the client to give up.
class OneShotServer {
public:
    static constexpr const char* kSilent = "";

    // Binds, listens and reads back the port before the thread starts, so url() is valid and a
    // client can connect as soon as the constructor returns, even if accept() has not run yet: the
    // backlog holds the connection.
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = engine::UniqueFd(::socket(AF_INET, SOCK_STREAM, 0));
        // The zeroed port asks the kernel for any free one, so servers in different tests do not
        // compete for a fixed number; getsockname() then tells which was chosen.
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
    // Waits for serve() to end, which needs a client: accept() returns only once something has
    // connected, so each server must be given a request.
    ~OneShotServer() {
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// The raw request (headers and body), once served: waits for the serving thread.
    const std::string& request() {
        // The join makes request_ readable without a lock, since the serving thread has ended by
        // then. The joinable() test lets request() be called repeatedly and leaves nothing for the
        // destructor to join.
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void serve() {
        engine::UniqueFd client(::accept(listener_.get(), nullptr, nullptr));
        if (!client) return;
        char buffer[4096];
        // TCP may deliver the request in pieces, so completeness is tested again after each
        // recv(). A request is complete once the blank line and the announced number of body bytes
        // have arrived.
        for (;;) {
            auto headerEnd = request_.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                auto lengthAt = request_.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". Without that header the body counts as
                // empty and the blank line ends the request.
                size_t length = lengthAt == std::string::npos ? 0 : std::stoul(request_.substr(lengthAt + 16));
                // With the blank line at index 100 and a length of 3, reading stops once 107 bytes
                // are in: 100 of headers, 4 for the separator and 3 of body.
                if (request_.size() >= headerEnd + 4 + length) break;
            }
            ssize_t got = ::recv(client.get(), buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        if (reply_.empty()) {
            // Reading on keeps the connection open without a reply until the client closes it, so
            // it is the client's own timeout that ends the exchange.
            while (::recv(client.get(), buffer, sizeof buffer, 0) > 0) {}
            return;
        }
        ::send(client.get(), reply_.data(), reply_.size(), MSG_NOSIGNAL);
    }

    std::string reply_;
    engine::UniqueFd listener_;
    int port_ = 0;
    // Filled by the serving thread; the tests get at it through request(), which joins first.
    std::string request_;
    std::thread thread_;
};

/// The body as the server received it (after the blank line ending the headers).
std::string receivedBody(const std::string& request) {
    // The first blank line is the separator, so later ones belong to the body. For "A:
    // b\r\n\r\nx=1" it is found at 4 and the body starts at 8.
    auto headerEnd = request.find("\r\n\r\n");
    return headerEnd == std::string::npos ? std::string() : request.substr(headerEnd + 4);
}

/// Posts and runs the main-thread queue until the completion has run.
std::optional<engine::HttpResponse> postAndWait(engine::HttpClient::Request request) {
    std::optional<engine::HttpResponse> received;
    // Starts as the id of no thread, so the check below also fails when the completion never ran.
    std::thread::id callbackThread;
    engine::HttpClient::instance().post(std::move(request), [&](const engine::HttpResponse& response) {
        received = response;
        callbackThread = std::this_thread::get_id();
    });
    // Bounds the wait so that a lost completion fails the test instead of hanging it; it is far
    // longer than the one-second timeout used below.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!received && std::chrono::steady_clock::now() < deadline) {
        // The test thread plays the main thread: the completion waits in this queue and runs
        // inside the drain call, so received needs no lock.
        engine::Director::instance().getScheduler()->drainMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(callbackThread, std::this_thread::get_id()) << "completions run on the main thread";
    // By the time its completion has run, the request must no longer count as background work.
    EXPECT_EQ(engine::BackgroundWork::instance().pending(), 0);
    return received;
}

// Leaves the other request fields, the timeout among them, at their defaults.
std::optional<engine::HttpResponse> postAndWait(const std::string& url, const std::string& body) {
    engine::HttpClient::Request request;
    request.url = url;
    request.body = body;
    return postAndWait(std::move(request));
}

TEST(HttpClientTest, FormEncodingKeepsOnlyUnreservedBytes) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Letters, digits and "-", "_", ".", "~" stay, a space becomes "+", and any other byte becomes
    // "%" with two capital hex digits. In "100% + 1" the percent sign gives %25, each space gives
    // "+", and the real plus gives %2B so that it cannot be read back as a space.
    const Case cases[] = {
        {"", ""},
        {"Hello-World_1.2~", "Hello-World_1.2~"},
        {"a b  c", "a+b++c"},
        {"a&b=c", "a%26b%3Dc"},
        {"100% + 1", "100%25+%2B+1"},
        {"line\nnext\r", "line%0Anext%0D"},
        {"?#/:;,'\"<>", "%3F%23%2F%3A%3B%2C%27%22%3C%3E"},
        {"\xe5\xa5\xbd\xe5\xad\xa6", "%E5%A5%BD%E5%AD%A6"}, // 好学
        {"\xf0\x9f\x98\x80!", "%F0%9F%98%80%21"},           // an emoji (4 UTF-8 bytes)
        {"\x7f\xff", "%7F%FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::HttpClient::formEncode(c.text), c.encoded) << c.text;
    // The view carries its length, so the zero byte is encoded too; a C string would end after
    // "a".
    EXPECT_EQ(engine::HttpClient::formEncode(std::string_view("a\0b", 3)), "a%00b");
}

// The server sees exactly the bytes posted, long enough for a body that
// would otherwise wait for "100 Continue" included.
TEST(HttpClientTest, TheServerReceivesTheBodyByteForByte) {
    const std::string longText(3000, 'x');
    // The bodies are form-encoded already and must not be encoded again: %26 arriving as %2526
    // would fail the comparison.
    for (const std::string& body :
         {std::string("packge=com.norwen.quillora&comment=a%26b%3Dc+%25%2B"),
          std::string("comment=") + engine::HttpClient::formEncode("\xf0\x9f\x98\x80 \xe5\xa5\xbd"),
          "comment=" + longText, std::string()}) {
        // A new server for each body, as one accepts a single connection.
        OneShotServer server("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
        auto response = postAndWait(server.url("/app/addComment.php"), body);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->succeeded) << response->error;
        EXPECT_EQ(response->status, 204);
        EXPECT_EQ(receivedBody(server.request()), body);
        // This server never sends an interim 100 reply, so a client that announced Expect would
        // hold the body back while waiting for one.
        EXPECT_EQ(server.request().find("Expect:"), std::string::npos) << server.request();
    }
}

TEST(HttpClientTest, PostsTheBodyAndDeliversTheReply) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    auto response = postAndWait(server.url("/app/addComment.php"), "content=%E5%A5%BD&n=1");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
    // rfind() from position 0 can match only at the start, so this tests the request line as a
    // prefix.
    EXPECT_EQ(server.request().rfind("POST /app/addComment.php HTTP/1.1\r\n", 0), 0u) << server.request();
    EXPECT_NE(server.request().find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // 21 is the length of the posted body: 8 for "content=", 9 for the three escapes and 4 for
    // "&n=1".
    EXPECT_EQ(server.request().substr(server.request().size() - 21), "content=%E5%A5%BD&n=1");
}

TEST(HttpClientTest, ErrorStatusIsNotSuccess) {
    OneShotServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\nfail");
    auto response = postAndWait(server.url("/x"), "a=b");
    ASSERT_TRUE(response);
    // The exchange itself worked, so the status is still reported; only a request that got no
    // valid answer leaves it at 0, as the timeout test shows.
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 500);
}

TEST(HttpClientTest, RedirectsAreNotFollowed) {
    // Following this Location would leave HTTP for a local file. The 302 itself must come back, as
    // a failure with an empty body.
    OneShotServer server(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto response = postAndWait(server.url("/x"), "a=b");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 302);
    EXPECT_TRUE(response->body.empty());
}

TEST(HttpClientTest, GarbageAndOversizedRepliesFail) {
    // Both the announced length and the body sent are one byte over the limit, so the reply is too
    // large by either measure.
    const std::string huge =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(engine::HttpClient::kMaxReplyBytes + 1) +
        "\r\nConnection: close\r\n\r\n" + std::string(engine::HttpClient::kMaxReplyBytes + 1, 'y');
    for (const std::string& reply :
         {std::string("garbage, not http\r\n\r\n"), std::string("HTTP/1.1 abc\r\n\r\n"), huge}) {
        OneShotServer server(reply);
        auto response = postAndWait(server.url("/x"), "a=b");
        ASSERT_TRUE(response);
        // The prefix names the case without printing the whole oversized reply.
        EXPECT_FALSE(response->succeeded) << reply.substr(0, 40);
        EXPECT_FALSE(response->error.empty()) << reply.substr(0, 40);
    }
}

TEST(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    OneShotServer server(OneShotServer::kSilent);
    engine::HttpClient::Request request;
    request.url = server.url("/x");
    request.body = "a=b";
    request.timeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    auto response = postAndWait(std::move(request));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    // No status line ever arrived, so the status keeps its zero and the error text carries the
    // reason.
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
    // Ten seconds leaves a slow machine room above the one-second timeout, yet is well below the
    // 20 seconds postAndWait() allows, so passing shows that the request's own timeout took
    // effect.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(HttpClientTest, RefusedAddressesAndDeadPeersFailWithAReason) {
    // Three schemes other than HTTP and one address with no scheme. The refusal must still arrive
    // through the completion, with status 0 and a reason.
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
        // The probe takes a free port from the kernel but never listens, and the block ends its
        // life before the request goes out.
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
