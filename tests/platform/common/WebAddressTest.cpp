/*
 * Goes through lists of addresses to fix which ones WebAddress allows and what is left of one
 * after redaction.
 */
#include <gtest/gtest.h>

#include "platform/common/WebAddress.h"

using platform::WebAddress;

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreAllowed) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1", true},
        {"http://127.0.0.1:8080/x", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://user@example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"http//example.com", false},
        {"https://exa mple.com/", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\\..\\", false},
        {" https://example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebAddress::IsAllowed(c.address), c.allowed) << c.address;
}

TEST(WebAddress, RedactedFormKeepsOnlySchemeAndHost) {
    EXPECT_EQ(WebAddress::Redacted("https://cdn.example.com/icons/a.png?key=secret"), "https://cdn.example.com/...");
    // User and password go while the port stays. With no path to hide, no "/..." is added.
    EXPECT_EQ(WebAddress::Redacted("http://user:pw@host:81"), "http://host:81");
    EXPECT_EQ(WebAddress::Redacted("javascript:alert(1)"), "(not a web address)");
}
