#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddRect(Rect r, Color color, Rect uv) {
    // uv.y is the top edge of the region in texture space (v grows downwards in pictures),
    // so the upper corners take uv.y and the lower ones uv.y + uv.height.
    AddQuad(UIVertex{{r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMax()}},
            UIVertex{{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMin()}},
            UIVertex{{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMin()}},
            UIVertex{{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMax()}});
}

std::vector<UIVertex> VertexHelper::ToTriangleStream() const {
    std::vector<UIVertex> out;
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(vertices_[static_cast<std::size_t>(i)]);
    return out;
}

void VertexHelper::FromTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    vertices_ = stream;
    vertices_.resize(stream.size() / 3 * 3);
    indices_.reserve(vertices_.size());
    for (int i = 0; i < static_cast<int>(vertices_.size()); ++i) indices_.push_back(i);
}

}  // namespace engine
