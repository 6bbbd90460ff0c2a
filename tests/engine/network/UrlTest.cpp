/*
 * Checks percent-encoding, origin comparison and loopback detection on fixed inputs, including
 * ones that merely resemble a match.
 */
#include <gtest/gtest.h>

#include "engine/network/Url.h"

using namespace engine::network;

TEST(UrlTest, PercentEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Encoding works on UTF-8 bytes, so ユ becomes three escapes, and a percent sign is itself
    // escaped.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a&platform_id=1", "a%26platform_id%3D1"},
        {"x#y?z", "x%23y%3Fz"},
        {"two words+", "two%20words%2B"},
        {"ユ", "%E3%83%A6"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(UrlTest, OriginComparesSchemeHostAndEffectivePort) {
    auto a = originOf("https://Config.Example:443/path?q=1");
    auto b = originOf("https://config.example/other");
    ASSERT_TRUE(a && b);
    // Host case is ignored and 443 is the https default, so both origins are equal.
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*originOf("http://config.example/"), *b);
    EXPECT_NE(*originOf("https://config.example:8443/"), *b);
    EXPECT_FALSE(originOf("ftp://config.example/"));
    EXPECT_FALSE(originOf("no url"));
}

TEST(UrlTest, LoopbackHosts) {
    for (const char* h : {"localhost", "127.0.0.1", "127.1.2.3", "[::1]"}) EXPECT_TRUE(isLoopbackHost(h)) << h;
    for (const char* h : {"127.0.0.1.example", "128.0.0.1", "example.com", "", "localhost.example"})
        EXPECT_FALSE(isLoopbackHost(h)) << h;
}
