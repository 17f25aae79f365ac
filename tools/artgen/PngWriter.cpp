/*
 * Converts a cairo image surface to 8-bit RGB or RGBA rows and hands them to libpng. WritePng
 * checks the pixel format and builds the whole converted picture in memory before it opens the
 * file, so an unsupported format leaves an existing file untouched. WriteRows encodes the rows,
 * and a libpng failure comes back through a string that OnPngError fills before it jumps.
 */
#include "artgen/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Artgen {

namespace {

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // libpng does not allow an error handler to return. The jump lands at the setjmp in WriteRows,
    // which frees the structs and returns false.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng's setjmp error handling must not cross C++ objects with destructors, so the rows are
// prepared before and the writing happens in this plain function.
bool WriteRows(FILE* file, int width, int height, bool alpha, png_bytep* rows, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass; a later libpng error returns here with a nonzero value, so
    // one branch cleans up both cases.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        error = "unsupported surface format";
        return false;
    }
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * channels);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        png_bytep out = pixels.data() + static_cast<size_t>(y) * width * channels;
        rows[y] = out;
        for (int x = 0; x < width; ++x) {
            std::uint32_t px;
            // Cairo stores a pixel as a native-endian 32-bit word, so the shifts below work on
            // either byte order. Rows lie stride bytes apart, which can be more than width * 4.
            std::memcpy(&px, data + static_cast<size_t>(y) * stride + x * 4, 4);
            const unsigned a = alpha ? (px >> 24) & 0xFF : 255;
            unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            if (alpha && a > 0 && a < 255) {
                // Cairo keeps colours premultiplied; PNG wants them straight.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (alpha && a == 0) {
                r = g = b = 0;
            }
            out[x * channels + 0] = static_cast<png_byte>(r);
            out[x * channels + 1] = static_cast<png_byte>(g);
            out[x * channels + 2] = static_cast<png_byte>(b);
            if (alpha) out[x * channels + 3] = static_cast<png_byte>(a);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string pngError;
    const bool ok = WriteRows(file, width, height, alpha, rows.data(), &pngError);
    // Closing comes before the result is tested, so the handle is released on failure too. fclose
    // also reports buffered bytes that could not be written.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        error = "cannot write " + path + (pngError.empty() ? "" : ": " + pngError);
        return false;
    }
    return true;
}

}  // namespace Artgen
