/*
 * Fetches a picture on a background queue and turns it into tightly packed RGBA rows. Download
 * refuses a disallowed address at once; otherwise its queued job gets the bytes, hands them to
 * Decode and settles the task with pixels or a failure. Decode reads the size from the PNG or JPEG
 * header and applies the side limit before any pixels are decoded. The decoding itself runs under
 * one mutex shared by all downloaders.
 */
#include "platform/net/ImageDownloader.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/ui/ImageFiles.h"
#include "platform/common/DefaultService.h"
#include "platform/common/WebAddress.h"

namespace platform {

namespace {

// Decode is static and has no object to hold a lock, so the mutex is a function-local static,
// built once on first use even with several threads.
std::mutex& DecodeMutex() {
    static std::mutex m;
    return m;
}

// PNG stores numbers high byte first: 00 00 02 00 gives 512. Casting before the shift keeps a
// first byte of 0x80 or more from overflowing a signed int.
std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Width and height from the picture's header, before anything is decoded: a small file can
// declare a picture of gigabytes.
bool PngSize(const std::string& b, long& w, long& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4). The size test comes first, so the reads below stay inside the buffer.
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    w = Big32(p + 16);
    h = Big32(p + 20);
    return true;
}

bool JpegSize(const std::string& b, long& w, long& h) {
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    if (b.size() < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length after them, so only their own two bytes are
        // skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: FF E0 00 10 gives 16, and the
        // next marker lies 18 bytes on.
        const std::size_t len = (std::size_t(p[i + 2]) << 8) | p[i + 3];
        if (len < 2) return false;
        // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // A precision byte follows the length, then height before width; p[i + 8] is the last
            // byte read.
            if (i + 9 > b.size()) return false;
            h = (long(p[i + 5]) << 8) | p[i + 6];
            w = (long(p[i + 7]) << 8) | p[i + 8];
            return true;
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

HttpImageDownloader::HttpImageDownloader(ImageDownloadOptions options, std::shared_ptr<HttpClient> client)
    : options_(options), client_(std::move(client)), queue_("ImageDownloader") {}

bool HttpImageDownloader::Decode(const std::string& bytes, int maxSide, DownloadedImage& out, std::string& error) {
    long w = 0, h = 0;
    const char* type = nullptr;
    if (PngSize(bytes, w, h)) {
        type = "PNG";
    } else if (JpegSize(bytes, w, h)) {
        type = "JPG";
    } else {
        error = "Not a PNG or JPEG picture";
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "The picture is " + std::to_string(w) + "x" + std::to_string(h) + ", outside 1.." +
                std::to_string(maxSide) + " pixels a side";
        return false;
    }
    std::lock_guard lock(DecodeMutex());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? engine::ImageFiles::Load(rw, true, type) : nullptr;
    if (!loaded) {
        error = "The picture does not decode: " + engine::ImageFiles::Error();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("The picture does not convert: ") + SDL_GetError();
        return false;
    }
    // The side limit was checked against the header's numbers, so the decoded surface has to match
    // them before its size is used.
    if (rgba->w != w || rgba->h != h) {
        SDL_FreeSurface(rgba);
        error = "The picture's header and pixels disagree";
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the output
    // has no padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + std::size_t(y) * out.width * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Task<DownloadedImage> HttpImageDownloader::Download(const std::string& address) {
    if (!WebAddress::IsAllowed(address)) {
        engine::Log::Warning("[ImageDownloader] Refused a picture address that is not http or https");
        return Task<DownloadedImage>::FromFailure(TaskFailure("Only http and https addresses are downloaded"));
    }
    TaskCompletionSource<DownloadedImage> source;
    queue_.Run(
        [this, source, address]() mutable {
            // Polling the queue lets a transfer end early at shutdown, so the destructor need not
            // wait out the whole time-out.
            HttpResponse r = client_->Get(address, options_.http, [this] { return queue_.Stopping(); });
            if (!r.Ok()) {
                engine::Log::Warning("[ImageDownloader] " + WebAddress::Redacted(address) + ": " + r.message);
                source.SetException(TaskFailure(r.message));
                return;
            }
            DownloadedImage image;
            std::string error;
            if (!Decode(r.body, options_.maxSide, image, error)) {
                engine::Log::Warning("[ImageDownloader] " + WebAddress::Redacted(address) + ": " + error);
                source.SetException(TaskFailure(error));
                return;
            }
            source.SetResult(std::move(image));
        },
        source.Canceller());
    return source.GetTask();
}

ImageDownloader& ImageDownloader::Default() {
    return DefaultService<ImageDownloader>::Get([] { return std::make_shared<HttpImageDownloader>(); });
}

void ImageDownloader::SetDefault(std::shared_ptr<ImageDownloader> downloader) {
    DefaultService<ImageDownloader>::Set(std::move(downloader));
}

}  // namespace platform
