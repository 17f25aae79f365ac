/*
 * Runs the HTTP image downloader against a loopback server owned by the fixture, so each answer
 * travels over a real socket. A test registers routes, builds a downloader with the fixture's
 * tight limits and passes an address to Fetch, which turns the asynchronous task into a plain
 * record of success, error text and pixels. Routes have to be set before the fetch, because a path
 * without one answers 404. The checks cover decoded pixels, the wording of failures, addresses
 * refused up front and what reaches the log.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "LoopbackHttpServer.h"
#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/net/ImageDownloader.h"

using platform::DownloadedImage;
using platform::HttpImageDownloader;
using platform::ImageDownloadOptions;

namespace {

// A real PNG of w x h pixels, red on the left half and blue on the right.
std::string MakePng(int w, int h) {
    // RGBA32 fixes the byte order in memory as R, G, B, A on either endianness, which is what lets
    // the loop write channels by byte offset.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not by w * 4, since SDL may pad the end of a row.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            // For w = 6, columns 0 to 2 are red and 3 to 5 blue; an odd width gives its middle
            // column to blue.
            const bool left = x < w / 2;
            row[x * 4 + 0] = left ? 255 : 0;
            row[x * 4 + 1] = 0;
            row[x * 4 + 2] = left ? 0 : 255;
            row[x * 4 + 3] = 255;
        }
    }
    // The process id keeps test processes that run side by side off each other's file; within one
    // process the file is removed before the next call writes it.
    const std::string path =
        std::filesystem::temp_directory_path() / ("lexiweave-png-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

struct Download {
    bool ok = false;
    std::string error;
    DownloadedImage image;
};

// Result is read only after success and Exception only after a failure. "no answer" means the wait
// itself ran out, which keeps it apart from errors the downloader reports through the task.
Download Fetch(HttpImageDownloader& d, const std::string& address) {
    auto task = d.Download(address);
    Download r;
    if (!task.Wait(10.0)) {
        r.error = "no answer";
        return r;
    }
    r.ok = task.IsCompletedSuccessfully();
    if (r.ok) {
        r.image = task.Result();
    } else {
        r.error = task.Exception().Message();
    }
    return r;
}

class ImageDownloadTest : public ::testing::Test {
protected:
    testkit::LoopbackHttpServer server;
    ImageDownloadOptions Options() {
        ImageDownloadOptions o;
        // Both limits are far below what the failing routes offer: 400 ms against a delay of 3000
        // ms, and 256 KiB against a stream of 64 MiB.
        o.http.timeoutMs = 400;
        o.http.maxBytes = 256 * 1024;
        return o;
    }
};

}  // namespace

TEST_F(ImageDownloadTest, AGoodPngArrivesAsItsPixels) {
    server.Set("/icon.png", {200, "image/png", MakePng(6, 4)});
    HttpImageDownloader d(Options());
    Download r = Fetch(d, server.Url("/icon.png"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.image.width, 6);
    EXPECT_EQ(r.image.height, 4);
    // Asserted rather than expected, because the indexing below would run outside a shorter
    // buffer.
    ASSERT_EQ(r.image.rgba.size(), 6u * 4u * 4u);
    // Top-left is red, bottom-right is blue: rows and channels are in the promised order.
    EXPECT_EQ(r.image.rgba[0], 255);
    EXPECT_EQ(r.image.rgba[2], 0);
    // With 6 * 4 * 4 = 96 bytes and no row padding, last is 92, the first byte of the bottom-right
    // pixel.
    const std::size_t last = r.image.rgba.size() - 4;
    EXPECT_EQ(r.image.rgba[last + 0], 0);
    EXPECT_EQ(r.image.rgba[last + 2], 255);
    EXPECT_EQ(r.image.rgba[last + 3], 255);
}

TEST_F(ImageDownloadTest, EveryBadAnswerFaultsTheTask) {
    std::string truncated = MakePng(16, 16);
    // Forty bytes keep the 8-byte signature and the 25-byte header chunk whole and stop inside the
    // next chunk, so the data still looks like a PNG but cannot be decoded.
    truncated.resize(40);
    // A PNG header declaring 100000 x 100000 pixels, without the pixels.
    std::string bomb = MakePng(2, 2).substr(0, 33);
    // Bytes 16 to 19 are the big-endian width and 20 to 23 the height: 00 01 86 A0 is 65536 +
    // 34464 = 100000.
    bomb[16] = 0, bomb[17] = 1, bomb[18] = char(0x86), bomb[19] = char(0xA0);
    bomb[20] = 0, bomb[21] = 1, bomb[22] = char(0x86), bomb[23] = char(0xA0);
    server.Set("/page.html", {200, "text/html", "<html>not a picture</html>"});
    server.Set("/broken.png", {200, "image/png", truncated});
    server.Set("/bomb.png", {200, "image/png", bomb});
    server.Set("/huge.png", {200, "image/png", "", 0, 64u << 20});
    server.Set("/slow.png", {200, "image/png", MakePng(2, 2), 3000});
    server.Set("/to-file.png", {302, "text/plain", "", 0, 0, "file:///etc/passwd"});
    server.Set("/error.png", {500, "text/plain", "oops"});

    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/missing.png", "HTTP status 404"},
        {"/error.png", "HTTP status 500"},
        {"/page.html", "Not a PNG or JPEG picture"},
        {"/broken.png", "does not decode"},
        {"/bomb.png", "100000x100000"},
        {"/huge.png", "larger than"},
        {"/slow.png", "No answer within 400 ms"},
        {"/to-file.png", "Redirected away from http and https"},
    };
    HttpImageDownloader d(Options());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case is timed on its own. Sitting out the slow route would take 3 seconds by
        // itself, so a shorter time shows the limit cut it off.
        const auto started = std::chrono::steady_clock::now();
        Download r = Fetch(d, server.Url(c.path));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3))
            << "the time-out and cap end it early";
    }
}

TEST_F(ImageDownloadTest, AddressesOtherThanHttpAreRefusedWithoutAnyRequest) {
    engine::ScopedLogCapture log;
    HttpImageDownloader d(Options());
    // Besides other schemes, the list holds an empty address, one without a host and one with a
    // space in the host.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/icon.png", "", "http://",
                                "https://exa mple.com/icon.png", "data:image/png;base64,AAAA"}) {
        SCOPED_TRACE(address);
        auto task = d.Download(address);
        // Refused at once, not after a trip to a background thread.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsFaulted());
    }
    EXPECT_FALSE(log->ContainsSubstring("/etc/passwd")) << "a refused address is not repeated in the log";
}

TEST_F(ImageDownloadTest, LogsNameTheHostButNotThePathOrQuery) {
    engine::ScopedLogCapture log;
    HttpImageDownloader d(Options());
    // No route is set for this path, so the log checked here is that of a download that failed
    // with a 404.
    Download r = Fetch(d, server.Url("/nothing.png?key=s3cr3t"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(log->ContainsSubstring("http://127.0.0.1:"));
    EXPECT_FALSE(log->ContainsSubstring("s3cr3t"));
}
