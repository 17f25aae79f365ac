#pragma once
// Pictures by address (house-ad icons). The bytes are fetched off the main thread with a size cap
// and a time-out, must be a PNG or JPEG of sane dimensions and must decode; only then does the
// task succeed with RGBA pixels. Any failure faults the task, so the caller keeps its placeholder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/BackgroundQueue.h"
#include "platform/common/Task.h"
#include "platform/net/HttpClient.h"

namespace platform {

struct DownloadedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class ImageDownloader {
public:
    virtual ~ImageDownloader() = default;
    virtual Task<DownloadedImage> Download(const std::string& address) = 0;

    static ImageDownloader& Default();
    static void SetDefault(std::shared_ptr<ImageDownloader> downloader);
};

struct ImageDownloadOptions {
    HttpOptions http{10000, 5000, 2u << 20, 3};
    int maxSide = 2048;  // larger pictures are refused before they are decoded
};

class HttpImageDownloader : public ImageDownloader {
public:
    explicit HttpImageDownloader(ImageDownloadOptions options = {},
                                 std::shared_ptr<HttpClient> client = HttpClient::Default());
    Task<DownloadedImage> Download(const std::string& address) override;

    // Checks and decodes picture bytes; the failure text goes to `error`. Public for tests.
    static bool Decode(const std::string& bytes, int maxSide, DownloadedImage& out, std::string& error);

private:
    ImageDownloadOptions options_;
    std::shared_ptr<HttpClient> client_;
    // Last member: its destructor waits for the running job while everything above still exists.
    BackgroundQueue queue_;
};

}  // namespace platform
