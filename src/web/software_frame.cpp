#include "software_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Corners snap to a 256th of a pixel, as GL's rasterisers snap them. The
// snapped coordinates are whole numbers held in doubles, whose sums and
// products stay exact for any frame within a few hundred thousand pixels of
// the buffer: so two triangles agree on which of them a centre on their
// shared edge belongs to. Doubles, not 64-bit integers, because the page's
// JavaScript build runs them as they are, where it splits 64-bit integers.
const double PIXEL = 256.0;
const double HALF_PIXEL = PIXEL / 2;
const int CHANNELS = 4;

struct SnappedPoint {
    double x;
    double y;
};

// Rounds half away from zero, as std::round does, through floor: the C
// library's round works on the double's bits as a 64-bit integer, which the
// page's JavaScript splits in two, where floor is one of its own. Exact for
// a float times PIXEL, which never lies just below a half.
double roundToWhole(double value)
{
    return value < 0 ? -std::floor(0.5 - value) : std::floor(value + 0.5);
}

SnappedPoint snap(const web::FrameVertex& vertex)
{
    return SnappedPoint{roundToWhole(vertex.x * PIXEL), roundToWhole(vertex.y * PIXEL)};
}

// Twice the area of the triangle (from, to, point): positive when the point
// lies to the left of the edge from -> to.
double leftOf(SnappedPoint from, SnappedPoint to, SnappedPoint point)
{
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

// Whether a counter-clockwise triangle covers the centres on this edge of
// its: those on its left and top edges, which the neighbour across them
// does not cover. With y up, a left edge runs down and a top edge runs left.
bool coversItsEdge(SnappedPoint from, SnappedPoint to)
{
    return to.y < from.y || (to.y == from.y && to.x < from.x);
}

// The columns, or rows, first to last, of the centres within [low, high],
// kept within the buffer's count of them; none where first > last.
struct Span {
    int first;
    int last;
};

// Keeps a bound, which may lie far beyond the buffer or be no number at
// all, within one step of the buffer's count of pixels.
int withinReach(double bound, int count)
{
    return bound >= 0 ? (bound < count ? static_cast<int>(bound) : count) : -1;
}

Span centresWithin(double low, double high, int count)
{
    return Span{std::max(withinReach(std::ceil((low - HALF_PIXEL) / PIXEL), count), 0),
                std::min(withinReach(std::floor((high - HALF_PIXEL) / PIXEL), count), count - 1)};
}

// One edge of a counter-clockwise triangle, set up once for all its rows.
// Along a row the edge's side is linear in the column, so each edge cuts the
// row once.
struct Edge {
    SnappedPoint from;
    double acrossX;
    // The side's part that is the same on every row, and its change from one
    // column to the next.
    double sameOnEveryRow;
    double step;
    // Inside where the side is at least this, sides being whole numbers: on
    // the edge too where the triangle covers it.
    double least;
};

Edge edgeFrom(SnappedPoint from, SnappedPoint to)
{
    return Edge{from, to.x - from.x, (to.y - from.y) * (HALF_PIXEL - from.x), -(to.y - from.y) * PIXEL,
                coversItsEdge(from, to) ? 0.0 : 1.0};
}

// Narrows the span of a row to the centres on the inner side of the edge, or
// on it where the triangle covers it.
void narrowToEdge(Span& columns, const Edge& edge, double rowCentre, int width)
{
    // The side of the row's first centre, as leftOf gives it.
    const double atFirstColumn = edge.acrossX * (rowCentre - edge.from.y) - edge.sameOnEveryRow;
    if (edge.step == 0) {
        if (atFirstColumn < edge.least) {
            columns.last = -1;
        }
    } else if (edge.step > 0) {
        columns.first =
            std::max(columns.first, withinReach(std::ceil((edge.least - atFirstColumn) / edge.step), width));
    } else {
        columns.last = std::min(columns.last, withinReach(std::floor((edge.least - atFirstColumn) / edge.step), width));
    }
}

// The pixel's word of an RGBA colour.
std::uint32_t wordOf(const unsigned char* colour)
{
    std::uint32_t word = 0;
    std::memcpy(&word, colour, CHANNELS);
    return word;
}

// Fills the pixels whose centres a convex counter-clockwise polygon of three
// or four corners covers, a row's span at a time. The count of corners is
// the template's, so that the edges stay in the build's local variables.
template <int COUNT>
void fillCounterClockwise(web::Pixels& pixels, const SnappedPoint (&corners)[COUNT], std::uint32_t colour)
{
    double low = corners[0].y;
    double high = low;
    double left = corners[0].x;
    double right = left;
    for (int corner = 1; corner < COUNT; ++corner) {
        low = std::min(low, corners[corner].y);
        high = std::max(high, corners[corner].y);
        left = std::min(left, corners[corner].x);
        right = std::max(right, corners[corner].x);
    }
    const Span rows = centresWithin(low, high, pixels.height);
    Span bounds = centresWithin(left, right, pixels.width);
    // A vertical edge cuts every row at the same column: it narrows the
    // bounds once, and only the others each row.
    Edge edges[COUNT];
    bool slanted[COUNT];
    for (int corner = 0; corner < COUNT; ++corner) {
        edges[corner] = edgeFrom(corners[corner], corners[(corner + 1) % COUNT]);
        slanted[corner] = edges[corner].acrossX != 0;
        if (!slanted[corner]) {
            narrowToEdge(bounds, edges[corner], rows.first * PIXEL + HALF_PIXEL, pixels.width);
        }
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        const double rowCentre = row * PIXEL + HALF_PIXEL;
        Span columns = bounds;
        for (int edge = 0; edge < COUNT; ++edge) {
            if (slanted[edge]) {
                narrowToEdge(columns, edges[edge], rowCentre, pixels.width);
            }
        }
        if (columns.first <= columns.last) {
            const int line = pixels.height - 1 - row;
            std::uint32_t* start = pixels.words.get() + static_cast<std::ptrdiff_t>(line) * pixels.width;
            std::fill(start + columns.first, start + columns.last + 1, colour);
            pixels.firstDrawn[line] = std::min(pixels.firstDrawn[line], columns.first);
            pixels.lastDrawn[line] = std::max(pixels.lastDrawn[line], columns.last);
        }
    }
}

// Notes every row as drawn on nowhere since the last clear.
void forgetDrawn(web::Pixels& pixels)
{
    std::fill(pixels.firstDrawn.get(), pixels.firstDrawn.get() + pixels.height, pixels.width);
    std::fill(pixels.lastDrawn.get(), pixels.lastDrawn.get() + pixels.height, -1);
}

// Fills a triangle of either winding; one of no area covers nothing.
void fillTriangle(web::Pixels& pixels, SnappedPoint a, SnappedPoint b, SnappedPoint c, std::uint32_t colour)
{
    const double area = leftOf(a, b, c);
    if (area != 0) {
        const SnappedPoint corners[3] = {a, area > 0 ? b : c, area > 0 ? c : b};
        fillCounterClockwise(pixels, corners, colour);
    }
}

}

namespace web {

void resizePixels(Pixels& pixels, int width, int height)
{
    if (width == pixels.width && height == pixels.height) {
        return;
    }
    if (static_cast<std::size_t>(width) * height != pixels.count()) {
        pixels.words.reset(new std::uint32_t[static_cast<std::size_t>(width) * height]);
    }
    pixels.width = width;
    pixels.height = height;
    pixels.cleared = false;
    pixels.clearRow.reset(new std::uint32_t[static_cast<std::size_t>(width)]);
    pixels.firstDrawn.reset(new int[static_cast<std::size_t>(height)]);
    pixels.lastDrawn.reset(new int[static_cast<std::size_t>(height)]);
    forgetDrawn(pixels);
}

void clearPixels(Pixels& pixels, const unsigned char colour[4])
{
    const std::uint32_t word = wordOf(colour);
    if (pixels.cleared && pixels.clearWord == word) {
        for (int line = 0; line < pixels.height; ++line) {
            const int first = pixels.firstDrawn[line];
            const int last = pixels.lastDrawn[line];
            if (first <= last) {
                std::memcpy(pixels.words.get() + static_cast<std::ptrdiff_t>(line) * pixels.width + first,
                            pixels.clearRow.get() + first, static_cast<std::size_t>(last - first + 1) * CHANNELS);
                pixels.firstDrawn[line] = pixels.width;
                pixels.lastDrawn[line] = -1;
            }
        }
        return;
    }
    // One pixel, then copies of what is done, each twice the last: the
    // copies are the C library's, which the page's builds hand to the
    // browser's own copy.
    const std::size_t size = pixels.count() * CHANNELS;
    if (size == 0) {
        return;
    }
    unsigned char* start = pixels.rgba();
    std::memcpy(start, colour, CHANNELS);
    for (std::size_t done = CHANNELS; done < size; done *= 2) {
        std::memcpy(start + done, start, std::min(done, size - done));
    }
    std::fill(pixels.clearRow.get(), pixels.clearRow.get() + pixels.width, word);
    forgetDrawn(pixels);
    pixels.cleared = true;
    pixels.clearWord = word;
}

void fillQuadrilateral(Pixels& pixels, const FrameVertex corners[4])
{
    SnappedPoint snapped[4] = {snap(corners[0]), snap(corners[1]), snap(corners[2]), snap(corners[3])};
    bool counterClockwise = true;
    bool clockwise = true;
    for (int corner = 0; corner < 4; ++corner) {
        const double turn = leftOf(snapped[corner], snapped[(corner + 1) % 4], snapped[(corner + 2) % 4]);
        counterClockwise = counterClockwise && turn > 0;
        clockwise = clockwise && turn < 0;
    }
    // In one piece where that covers what the two triangles cover: where it
    // is convex. A centre on an edge goes to the side the edge's rule gives
    // it, as if it lay a hair's breadth that way; so on the diagonal, at
    // either end of it too, it goes to one triangle, and inside the whole.
    if (counterClockwise || clockwise) {
        if (clockwise) {
            std::swap(snapped[1], snapped[3]);
        }
        fillCounterClockwise(pixels, snapped, wordOf(corners[0].colour));
        return;
    }
    fillTriangle(pixels, snapped[0], snapped[1], snapped[2], wordOf(corners[0].colour));
    fillTriangle(pixels, snapped[0], snapped[2], snapped[3], wordOf(corners[0].colour));
}

void fillTriangles(Pixels& pixels, const FrameVertex* vertices, std::size_t count)
{
    for (std::size_t first = 0; first + 2 < count; first += 3) {
        fillTriangle(pixels, snap(vertices[first]), snap(vertices[first + 1]), snap(vertices[first + 2]),
                     wordOf(vertices[first].colour));
    }
}

}
