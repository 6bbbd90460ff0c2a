// The canvas's fast paths for upright quads (no rotation or skew). On such a quad the local u of a
// pixel depends only on its column and v only on its row, so the picture pixel each column and each
// row reads is worked out once per quad (with the general path's own arithmetic, CanvasQuad.h) and
// the rows are then blended from lookups, or copied whole where the columns read the picture in order.
#include <algorithm>

#include "desktop/core/render/CanvasQuad.h"

namespace desktop {
namespace {

bool upright(const engine::AffineTransform& inv) { return inv.b == 0.0f && inv.c == 0.0f; }

// The columns every row of an upright quad covers.
void uprightColumns(const QuadPlacement& quad, int& x0, int& x1) {
    x0 = quad.area.x0;
    x1 = quad.area.x1;
    narrowSpan(rowStart(quad.inv, quad.area.y0).u0, quad.inv.a, quad.minU, quad.maxU, x0, x1);
}

// Whether row y lies inside the quad (v does not change along an upright row).
bool rowInside(const QuadPlacement& quad, int y, int x0) {
    int from = x0, to = x0 + 1;
    narrowSpan(rowStart(quad.inv, y).v0, quad.inv.b, quad.minV, quad.maxV, from, to);
    return from < to;
}

// How a span's pixels meet what is under them: source over, added, or source over a clear colour
// (the row's pending clear, read from `under` instead of the row).
enum class Meet { Over, Add, OverClear };

template <bool Plain, Meet How, class Fetch>
void shadeSpan(Rgba* dst, const Rgba* under, int n, Tint tint, Fetch fetch) {
    for (int i = 0; i < n; ++i) {
        const Rgba c = Plain ? fetch(i) : tinted(fetch(i), tint);
        if constexpr (How == Meet::Add) {
            addOnto(dst[i], c);
        } else if constexpr (How == Meet::OverClear) {
            Rgba d = under[i];
            blendOnto(d, c);
            dst[i] = d;
        } else {
            blendOnto(dst[i], c);
        }
    }
}

// One row of picture pixels: src[columns[i]] for pixel i, or src[i] when the columns run in order.
struct SourceRow {
    const Rgba* src;
    const int* columns;
    bool inOrder;
};

template <bool Plain, Meet How>
void shadeRow(Rgba* dst, const Rgba* under, int n, Tint tint, const SourceRow& row) {
    const Rgba* src = row.src;
    if (row.inOrder) {
        shadeSpan<Plain, How>(dst, under, n, tint, [src](int i) { return src[i]; });
    } else {
        const int* columns = row.columns;
        shadeSpan<Plain, How>(dst, under, n, tint, [src, columns](int i) { return src[columns[i]]; });
    }
}

template <bool Plain>
void shadeRow(Meet how, Rgba* dst, const Rgba* under, int n, Tint tint, const SourceRow& row) {
    switch (how) {
        case Meet::Add:
            return shadeRow<Plain, Meet::Add>(dst, under, n, tint, row);
        case Meet::OverClear:
            return shadeRow<Plain, Meet::OverClear>(dst, under, n, tint, row);
        default:
            return shadeRow<Plain, Meet::Over>(dst, under, n, tint, row);
    }
}

}  // namespace

bool Canvas::fillUpright(const QuadPlacement& quad, Rgba color) {
    if (!upright(quad.inv)) return false;
    int x0 = 0, x1 = 0;
    uprightColumns(quad, x0, x1);
    if (x0 >= x1) return true;
    const int n = x1 - x0;
    for (int y = quad.area.y0; y < quad.area.y1; ++y) {
        if (!rowInside(quad, y, x0)) continue;
        const Rgba* under = nullptr;
        Rgba* row = rowForSpan(y, x0, x1, under) + x0;
        under += x0;
        if (additive_) {
            for (int i = 0; i < n; ++i) addOnto(row[i], color);
        } else if (color.a == 255) {
            std::fill(row, row + n, color);
        } else {
            for (int i = 0; i < n; ++i) {
                Rgba d = under[i];
                blendOnto(d, color);
                row[i] = d;
            }
        }
    }
    return true;
}

bool Canvas::drawUpright(const QuadPlacement& quad, const ImageSampling& s) {
    const engine::AffineTransform& inv = quad.inv;
    if (!upright(inv)) return false;
    int x0 = 0, x1 = 0;
    uprightColumns(quad, x0, x1);
    if (x0 >= x1) return true;
    const int n = x1 - x0;
    const int width = s.image->width();
    // Each column's place in the picture: the picture column, or for a region stored turned the
    // offset of the picture row (its columns run down the picture).
    const float u0 = rowStart(inv, quad.area.y0).u0;
    const float anyV = along(rowStart(inv, quad.area.y0).v0, inv.b, x0);
    columns_.resize(static_cast<std::size_t>(n));
    bool inOrder = !s.rotated;
    for (int i = 0; i < n; ++i) {
        const float u = along(u0, inv.a, x0 + i);
        const int column = s.rotated ? texelAt<true>(s, u, anyV).y * width : texelAt<false>(s, u, anyV).x;
        columns_[static_cast<std::size_t>(i)] = column;
        inOrder = inOrder && column == columns_[0] + i;
    }
    const float firstU = along(u0, inv.a, x0);
    const bool plain = s.tint.r == 255 && s.tint.g == 255 && s.tint.b == 255 && s.tint.a == 255;
    for (int y = quad.area.y0; y < quad.area.y1; ++y) {
        if (!rowInside(quad, y, x0)) continue;
        const float v = along(rowStart(inv, y).v0, inv.b, x0);
        const int base = s.rotated ? texelAt<true>(s, firstU, v).x : texelAt<false>(s, firstU, v).y * width;
        const SourceRow source{s.image->data() + base + (inOrder ? columns_[0] : 0), columns_.data(), inOrder};
        const Rgba* under = nullptr;
        Rgba* row = rowForSpan(y, x0, x1, under) + x0;
        under += x0;
        const Meet how = additive_ ? Meet::Add : (under != row ? Meet::OverClear : Meet::Over);
        if (plain) {
            shadeRow<true>(how, row, under, n, s.tint, source);
        } else {
            shadeRow<false>(how, row, under, n, s.tint, source);
        }
    }
    return true;
}

}  // namespace desktop
