/*
 * Pins how bytes become an HTTP request and how a response becomes bytes. Whole buffers go to
 * parseHTTPRequest, which gives nothing until the request is complete. Pieces go to an
 * HTTPRequestFramer, which collects them from step to step and answers with a request to read
 * again, the parsed request, an error response or a close without an answer. Because it keeps that
 * buffer, every independent case makes its own framer.
 */
#include "MCPServer/HTTPMessageCoding.h"
#include "MCPServer/HTTPRequestFramer.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

constexpr std::int64_t defaultBodyLimit = 1'000'000;

// Covers the ordinary reads of a connection. A failed read has no parameter here, so the test for
// it calls step directly.
HTTPRequestFramer::Step feed(HTTPRequestFramer& framer, std::string_view bytes,
                             bool endOfStream = false) {
    return framer.step({.bytes = bytes, .endOfStream = endOfStream}, defaultBodyLimit);
}

TEST(HTTPFramingTests, ParsesRequestLineHeadersAndBody) {
    // One buffer with many irregularities: runs of spaces between the tokens, a line without a
    // colon, which is dropped, a repeated name, whose later value wins, and an empty name, which
    // is kept. The method keeps its lower case.
    const auto request = parseHTTPRequest("post  /mcp?x=1  HTTP/1.1\r\n"
                                          "Host:  127.0.0.1:7342 \r\n"
                                          "X-Repeated: first\r\n"
                                          "no colon here\r\n"
                                          "X-Repeated: second\r\n"
                                          ": empty name\r\n"
                                          "Content-Length: 5\r\n\r\nhello, and more");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "post");
    EXPECT_EQ(request->path, "/mcp?x=1");
    // The value is split off at the first colon only, so the port stays, and the spaces around it
    // are trimmed.
    EXPECT_EQ(request->headers.at("Host"), "127.0.0.1:7342");
    EXPECT_EQ(request->headers.at("X-Repeated"), "second");
    EXPECT_EQ(request->headers.at(""), "empty name");
    // Host, X-Repeated, the empty name and Content-Length.
    EXPECT_EQ(request->headers.size(), 4u);
    // Content-Length cuts the body after 5 bytes, although more have arrived.
    EXPECT_EQ(request->body, "hello");
}

TEST(HTTPFramingTests, BodyLengthComesOnlyFromTheTwoRecognisedSpellings) {
    struct Case {
        std::string lengthLine;
        // Empty when the buffer must not count as a complete request.
        std::optional<std::string> body;
    };
    // A length that is missing, unreadable or spelled in capitals counts as 0, so the request is
    // complete with an empty body. "+3" is read as 3, while -1 never completes.
    const Case cases[] = {
        {"Content-Length: 5", "abcde"},      {"content-length: 5", "abcde"},
        {"CONTENT-LENGTH: 5", ""},           {"", ""},
        {"Content-Length: five", ""},        {"Content-Length:", ""},
        {"Content-Length: +3", "abc"},       {"Content-Length: -1", std::nullopt},
        {"Content-Length: 6", std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.lengthLine);
        const std::string buffer = "POST /mcp HTTP/1.1\r\n" + item.lengthLine + "\r\n\r\nabcdef";
        // Drops the final f and leaves five body bytes: a length of 5 is met exactly and one of 6
        // is a byte short.
        const std::string shortened = buffer.substr(0, buffer.size() - 1);
        const auto request = parseHTTPRequest(shortened);
        ASSERT_EQ(request.has_value(), item.body.has_value());
        if (request) {
            EXPECT_EQ(request->body, *item.body);
        }
    }
}

TEST(HTTPFramingTests, IncompleteUntilTerminatorTwoTokensAndUTF8Header) {
    // In turn: no blank line after the headers, a single token, no token at all, and a header byte
    // that cannot occur in UTF-8.
    for (const std::string buffer : {"POST /mcp HTTP/1.1\r\nHost: x\r\n", "POST\r\n\r\n",
                                     "   \r\n\r\n", "POST /mcp\r\nX: \xff\r\n\r\n"}) {
        SCOPED_TRACE(buffer);
        EXPECT_FALSE(parseHTTPRequest(buffer));
    }
    // Method and path are enough; the version may be absent.
    EXPECT_TRUE(parseHTTPRequest("POST /mcp\r\n\r\n"));
}

TEST(HTTPFramingTests, WritesStatusLineFramingHeadersAndBody) {
    // A response without a body still states a length of 0.
    EXPECT_EQ(serializeHTTPResponse({204, "application/json", std::nullopt}),
              "HTTP/1.1 204 No Content\r\nConnection: close\r\nContent-Type: "
              "application/json\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(serializeHTTPResponse({200, "application/json", "{}"}),
              "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: "
              "application/json\r\nContent-Length: 2\r\n\r\n{}");
    const std::pair<int, std::string_view> phrases[] = {
        {400, "Bad Request"},       {401, "Unauthorized"},          {403, "Forbidden"},
        {404, "Not Found"},         {405, "Method Not Allowed"},    {413, "Payload Too Large"},
        {429, "Too Many Requests"}, {500, "Internal Server Error"}, {201, "OK"},
    };
    for (const auto& [status, phrase] : phrases)
        EXPECT_EQ(httpReasonPhrase(status), phrase) << status;
}

TEST(HTTPFramingTests, RequestInManyPiecesCompletesWithItsLastByte) {
    const std::string request = "POST /mcp HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc";
    HTTPRequestFramer framer;
    // Stops before the last byte. The cuts also fall inside the blank line and the body, and none
    // of them may complete the request early.
    for (std::size_t index = 0; index + 1 < request.size(); ++index) {
        ASSERT_TRUE(std::holds_alternative<HTTPRequestFramer::ReadAgain>(
            feed(framer, request.substr(index, 1))))
            << index;
    }
    const auto last = feed(framer, request.substr(request.size() - 1));
    ASSERT_TRUE(std::holds_alternative<ParsedHTTPRequest>(last));
    EXPECT_EQ(std::get<ParsedHTTPRequest>(last).body, "abc");
}

TEST(HTTPFramingTests, EndOfStreamBeforeACompleteRequestAnswers400) {
    HTTPRequestFramer framer;
    const auto step = feed(framer, "POST /mcp HTTP/1.1\r\nContent-Le", true);
    EXPECT_EQ(std::get<MCPHTTPResponse>(step), HTTPRequestFramer::incompleteRequest());
    EXPECT_EQ(*HTTPRequestFramer::incompleteRequest().body,
              R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})");

    // A negative length leaves the request incomplete for good, so the framer keeps reading until
    // the stream ends and only then answers with an error.
    HTTPRequestFramer negative;
    EXPECT_TRUE(std::holds_alternative<HTTPRequestFramer::ReadAgain>(
        feed(negative, "POST /mcp\r\nContent-Length: -1\r\n\r\nabc")));
    EXPECT_TRUE(std::holds_alternative<MCPHTTPResponse>(feed(negative, "", true)));
}

TEST(HTTPFramingTests, ReadErrorClosesWithoutAnswerEvenForACompleteBuffer) {
    HTTPRequestFramer framer;
    // The bytes alone would parse as a request; the failed read takes precedence over them.
    const auto step = framer.step({.bytes = "POST /mcp\r\n\r\n", .failed = true}, defaultBodyLimit);
    EXPECT_TRUE(std::holds_alternative<HTTPRequestFramer::CloseWithoutAnswer>(step));
}

TEST(HTTPFramingTests, SizeGuardTripsOnlyAboveTheBufferLimit) {
    EXPECT_EQ(HTTPRequestFramer::bufferLimit(1'000'000), 2'000'000u);
    EXPECT_EQ(HTTPRequestFramer::bufferLimit(65'536), 131'072u);

    HTTPRequestFramer atLimit;
    // Exactly 2,000,000 bytes, twice the body limit, may still be waiting. The guard counts
    // everything collected so far, so a single further byte trips it.
    EXPECT_TRUE(std::holds_alternative<HTTPRequestFramer::ReadAgain>(
        feed(atLimit, std::string(2'000'000, 'x'))));
    const auto over = feed(atLimit, "x");
    EXPECT_EQ(std::get<MCPHTTPResponse>(over), HTTPRequestFramer::payloadTooLarge());
    EXPECT_EQ(*HTTPRequestFramer::payloadTooLarge().body,
              R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload too large"})");

    // Complete but above the router's limit: the router answers it, not the framing.
    HTTPRequestFramer largeBody;
    // The body is one byte over the limit of 1,000,000, but the whole request stays below the
    // 2,000,000 of the buffer.
    const std::string request =
        "POST /mcp\r\nContent-Length: 1000001\r\n\r\n" + std::string(1'000'001, 'b');
    EXPECT_TRUE(std::holds_alternative<ParsedHTTPRequest>(feed(largeBody, request)));
}

TEST(HTTPFramingTests, LengthWhoseEndOverflowsAnswers413) {
    // The first length fits in 64 bits but overflows once the size of the headers is added; the
    // second does not fit at all.
    for (const std::string& length : {std::to_string(std::numeric_limits<std::int64_t>::max()),
                                      std::string("99999999999999999999999")}) {
        SCOPED_TRACE(length);
        HTTPRequestFramer framer;
        const auto step = feed(framer, "POST /mcp\r\nContent-Length: " + length + "\r\n\r\n");
        EXPECT_EQ(std::get<MCPHTTPResponse>(step), HTTPRequestFramer::payloadTooLarge());
        // The parser alone reports no request here, so the 413 is the framer's own answer.
        EXPECT_FALSE(parseHTTPRequest("POST /mcp\r\nContent-Length: " + length + "\r\n\r\n"));
    }
}

} // namespace
} // namespace kelvane
