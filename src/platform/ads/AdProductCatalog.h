#pragma once
// The made-up products the local network advertises: a name, a caption, a call to action, a
// rating and colours, and a picture drawn in code.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace platform {

class AdPainter;

struct AdProduct {
    std::string name;
    std::string caption;
    std::string callToAction;
    std::string byline;  // "Free game", "Tea & infusions", ...
    float rating = 4.5f;
    engine::Color backdropTop;
    engine::Color backdropBottom;
    engine::Color accent;  // the call-to-action button
    // Paints the product's picture into any size; positions follow the painter's design size.
    void (*paint)(AdPainter&) = nullptr;
};

class AdProductCatalog {
public:
    static const std::vector<AdProduct>& All();
    static std::size_t Count() { return All().size(); }
    static const AdProduct& At(std::size_t index) { return All().at(index % All().size()); }

    // The product's picture at this pixel size, corners rounded by `radiusPx`.
    static std::shared_ptr<const engine::Picture> Art(std::size_t index, int widthPx, int heightPx, int radiusPx);
    // A rounded square icon of the product (banners).
    static std::shared_ptr<const engine::Picture> Icon(std::size_t index, int sizePx);
};

}  // namespace platform
