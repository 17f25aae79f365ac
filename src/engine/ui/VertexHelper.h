#pragma once
// Collects the triangles of one graphic in its local layout units (origin at the pivot, y up).
// The draw-list builder later maps them to screen pixels.

#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
        pieceEnds_.clear();
    }

    // Ends a piece of the mesh: the vertices and triangles added since the last piece ended
    // (their triangles use only their own vertices). A graphic made of separate pieces (the
    // particles of an effect, the segments of a line) marks them, and a frame redraws only the
    // pieces that changed instead of the box of them all. A mesh with no marks is one piece.
    void EndPiece() {
        const Piece end{VertexCount(), IndexCount()};
        const Piece last = pieceEnds_.empty() ? Piece{} : pieceEnds_.back();
        if (end.vertices > last.vertices && end.indices > last.indices) pieceEnds_.push_back(end);
    }
    struct Piece {
        int vertices = 0, indices = 0;  // counts at the piece's end
    };
    const std::vector<Piece>& PieceEnds() const { return pieceEnds_; }

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }

    int AddVert(Vec2 position, Color color, Vec2 uv = {}) {
        vertices_.push_back(UIVertex{position, color, uv});
        return static_cast<int>(vertices_.size()) - 1;
    }
    int AddVert(const UIVertex& v) {
        vertices_.push_back(v);
        return static_cast<int>(vertices_.size()) - 1;
    }
    void AddTriangle(int i0, int i1, int i2) {
        indices_.push_back(i0);
        indices_.push_back(i1);
        indices_.push_back(i2);
    }
    // Four corners in order (for example lower-left, upper-left, upper-right, lower-right):
    // triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
        const int base = VertexCount();
        vertices_.push_back(v0);
        vertices_.push_back(v1);
        vertices_.push_back(v2);
        vertices_.push_back(v3);
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base + 2, base + 3, base);
    }
    // An axis-aligned quad with its texture coordinates.
    void AddRect(Rect r, Color color, Rect uv = Rect{0, 0, 1, 1});

    UIVertex& Vertex(int i) { return vertices_[static_cast<std::size_t>(i)]; }
    const UIVertex& Vertex(int i) const { return vertices_[static_cast<std::size_t>(i)]; }

    // The triangles as a flat stream, three vertices each, in index order. Subclasses that move
    // glyphs work on this form; FromTriangleStream replaces the mesh with it.
    std::vector<UIVertex> ToTriangleStream() const;
    void FromTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    std::vector<UIVertex>& MutableVertices() { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Piece> pieceEnds_;
};

}  // namespace engine
