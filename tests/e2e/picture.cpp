/*
 * Maps points of the plane z = 0 to pixels under the fixed camera and checks captured pictures,
 * each check returning a gtest AssertionResult whose message names the first pixel that fails.
 * Colours are compared through matches, which allows a few levels per channel; only samePicture
 * compares them exactly. The label checks rebuild where the label lies from LABEL_POSITION and the
 * glyph sizes, then reduce the text and the picture to rows of inked and blank character cells.
 * enlarged and cropped build new pictures row by row, the order Picture::at reads them in.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// A few levels either way absorb rounding of the clear colour to 8 bits.
const int TOLERANCE = 3;

// Half the width of the visible plane at z = 0: the camera stands 10 units
// away and sees 22.5 degrees either side of its line of sight.
const double PLANE_HALF_EXTENT = 10.0 * std::tan(22.5 * std::acos(-1.0) / 180.0);

// The label's raster position, and how far its 8 by 13 glyphs reach above
// and below their baseline.
const PlanePoint LABEL_POSITION = {-3.5, 3.5};
// GLYPH_ASCENT rows above the baseline, the baseline row itself and GLYPH_DESCENT rows below make
// (12 + 2) * scale + 1 rows, which is the height cellHasInk scans and labelArea reports.
const int GLYPH_ASCENT = 12;
const int GLYPH_DESCENT = 2;
const int CHARACTER_WIDTH = 8;

// Whether the pixel lies within the picture.
bool inside(const Picture& picture, int column, int row)
{
    // Picture::at does no bounds check, so each probe that may reach past an edge asks this first.
    return column >= 0 && row >= 0 && column < picture.width && row < picture.height;
}

// Writes the colour as (red, green, blue).
std::string describe(const Rgb& colour)
{
    // The channels are int, so they print as numbers rather than as characters.
    std::ostringstream text;
    text << '(' << colour.red << ", " << colour.green << ", " << colour.blue << ')';
    return text.str();
}

// Whether any pixel of the character cell, of glyphs this many times their
// size, is white, leaving out the columns of the vertical axis, which crosses
// the label's row.
bool cellHasInk(const Picture& picture, PixelPoint origin, int cell, int scale)
{
    // Skips columns within 2 * scale of width / 2. At width 400 and scale 1 that is columns 198 to
    // 202, which covers the two-pixel axis at 199 and 200 with a margin.
    const int axisColumn = picture.width / 2;
    const int width = CHARACTER_WIDTH * scale;
    // Rows run inclusively from ascent above the baseline to descent below it: at scale 1, from
    // origin.row - 12 to origin.row + 2.
    for (int row = origin.row - GLYPH_ASCENT * scale; row <= origin.row + GLYPH_DESCENT * scale; ++row) {
        // Cell k covers columns origin.column + k * 8 * scale up to, but not including, the start
        // of cell k + 1.
        for (int column = origin.column + cell * width; column < origin.column + (cell + 1) * width; ++column) {
            if (inside(picture, column, row) && std::abs(column - axisColumn) > 2 * scale &&
                matches(picture.at(column, row), WHITE)) {
                return true;
            }
        }
    }
    return false;
}

}

bool matches(const Rgb& observed, const Rgb& expected)
{
    // Each channel may differ by at most 3 levels. BACKGROUND's blue of 178 therefore matches an
    // observed 179 or 181, but not 182.
    return std::abs(observed.red - expected.red) <= TOLERANCE &&
           std::abs(observed.green - expected.green) <= TOLERANCE &&
           std::abs(observed.blue - expected.blue) <= TOLERANCE;
}

int rowBelowLabel(int height)
{
    // Only the row is used, so the width passed is 0. At height 400 the baseline lands on row 31,
    // the last descender row is 33 and this returns 34.
    return toPixel(LABEL_POSITION, 0, height).row + GLYPH_DESCENT + 1;
}

PixelPoint toPixel(PlanePoint point, int width, int height)
{
    // Maps x in [-extent, extent] to [0, width]. At width 400, x = 0 gives column 200, and the
    // label's x = -3.5 gives 31.005, so column 31.
    const double column = (point.x / PLANE_HALF_EXTENT + 1.0) * width / 2.0;
    // Row 0 is the top of the picture, so y is subtracted: a larger y gives a smaller row.
    const double row = (1.0 - point.y / PLANE_HALF_EXTENT) * height / 2.0;
    // floor sends a point just left of or above the picture to -1. A plain cast would truncate it
    // to 0 and place it inside.
    return PixelPoint{static_cast<int>(std::floor(column)), static_cast<int>(std::floor(row))};
}

::testing::AssertionResult probeRect(const Picture& picture, int column, int row, int width, int height,
                                     Rgb expected)
{
    // Stops at the first pixel that is outside the picture or of the wrong colour. A zero or
    // negative width or height checks nothing and succeeds.
    for (int y = row; y < row + height; ++y) {
        for (int x = column; x < column + width; ++x) {
            if (!inside(picture, x, y)) {
                return ::testing::AssertionFailure() << "probe at (" << x << ", " << y << "): outside the "
                                                     << picture.width << "x" << picture.height << " picture";
            }
            if (!matches(picture.at(x, y), expected)) {
                return ::testing::AssertionFailure()
                       << "probe at (" << x << ", " << y << ") in the " << width << "x" << height
                       << " rectangle at (" << column << ", " << row << "): expected " << describe(expected)
                       << ", observed " << describe(picture.at(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult probeWhiteNear(const Picture& picture, PixelPoint centre, int radius)
{
    // Searches a (2 * radius + 1)-pixel square clipped to the picture and succeeds at the first
    // white pixel, so a square lying wholly outside the picture fails.
    for (int row = centre.row - radius; row <= centre.row + radius; ++row) {
        for (int column = centre.column - radius; column <= centre.column + radius; ++column) {
            if (inside(picture, column, row) && matches(picture.at(column, row), WHITE)) {
                return ::testing::AssertionSuccess();
            }
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "probe within " << radius << " pixels of (" << centre.column << ", " << centre.row
            << "): expected white " << describe(WHITE) << ", observed no white";
    // The centre's colour is added only when it lies inside, since at() would read out of range
    // otherwise.
    if (inside(picture, centre.column, centre.row)) {
        failure << "; " << describe(picture.at(centre.column, centre.row)) << " at the centre";
    }
    return failure;
}

::testing::AssertionResult probeAxes(const Picture& picture, Axes axes)
{
    // At 400 pixels these fractions give rows and columns 20, 120, 280 and 380. None lies at the
    // middle, where a white pixel of the other axis would satisfy the probe.
    for (const double fraction : {0.05, 0.3, 0.7, 0.95}) {
        const int row = static_cast<int>(fraction * picture.height);
        const int column = static_cast<int>(fraction * picture.width);
        if (axes.vertical) {
            ::testing::AssertionResult vertical = probeWhiteNear(picture, PixelPoint{picture.width / 2, row}, 1);
            if (!vertical) {
                return vertical << " on the vertical axis";
            }
        }
        if (axes.horizontal) {
            ::testing::AssertionResult horizontal = probeWhiteNear(picture, PixelPoint{column, picture.height / 2}, 1);
            if (!horizontal) {
                return horizontal << " on the horizontal axis";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult probeLabel(const Picture& picture, const std::string& text, int scale)
{
    std::string expectedInk;
    for (const char character : text) {
        // Only spaces are expected to be blank; every other character, punctuation included, must
        // leave ink in its cell.
        expectedInk += character == ' ' ? '.' : '#';
    }
    // The label's baseline starts at the pixel of LABEL_POSITION, so it moves with the picture's
    // size.
    const PixelPoint origin = toPixel(LABEL_POSITION, picture.width, picture.height);
    std::string observedInk;
    // Reads every cell up to the right edge, not just as many as the text has, so ink after the
    // label also shows up.
    for (int cell = 0; origin.column + cell * CHARACTER_WIDTH * scale < picture.width; ++cell) {
        observedInk += cellHasInk(picture, origin, cell, scale) ? '#' : '.';
    }
    // Padding with '.' requires the cells after the text to be blank. "sin x" at width 400 gives
    // 47 cells, since cells start at columns 31, 39, … up to 399, so "###.#" is followed by 42
    // dots. A text longer than the row is cut to fit.
    expectedInk.resize(observedInk.size(), '.');
    if (expectedInk == observedInk) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "label \"" << text << "\" in " << CHARACTER_WIDTH * scale << "-pixel cells from column " << origin.column
           << " on the baseline at row " << origin.row << " ('#' a cell with ink):\n  expected " << expectedInk
           << "\n  observed " << observedInk;
}

::testing::AssertionResult samePicture(const Picture& expected, const Picture& observed)
{
    // Sizes are compared first because the pixel loop reads observed with expected's dimensions.
    if (expected.width != observed.width || expected.height != observed.height) {
        return ::testing::AssertionFailure() << "picture size: expected " << expected.width << "x" << expected.height
                                             << ", observed " << observed.width << "x" << observed.height;
    }
    int differing = 0;
    int firstColumn = 0;
    int firstRow = 0;
    for (int row = 0; row < expected.height; ++row) {
        for (int column = 0; column < expected.width; ++column) {
            const Rgb& a = expected.at(column, row);
            const Rgb& b = observed.at(column, row);
            // No tolerance here: pictures of one program on one renderer are expected to agree to
            // the level.
            if (a.red != b.red || a.green != b.green || a.blue != b.blue) {
                // All differences are counted, but only the first one in row-major order is
                // reported.
                if (differing == 0) {
                    firstColumn = column;
                    firstRow = row;
                }
                ++differing;
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ; the first at (" << firstColumn << ", " << firstRow << "): expected "
           << describe(expected.at(firstColumn, firstRow)) << ", observed "
           << describe(observed.at(firstColumn, firstRow));
}

::testing::AssertionResult probeOnly(const Picture& picture, const std::vector<Rgb>& colours)
{
    // Fails at the first pixel in row-major order that matches none of the colours. An empty list
    // fails at the first pixel of any non-empty picture.
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const Rgb& observed = picture.at(column, row);
            if (std::none_of(colours.begin(), colours.end(),
                             [&observed](const Rgb& colour) { return matches(observed, colour); })) {
                ::testing::AssertionResult failure = ::testing::AssertionFailure();
                failure << "probe at (" << column << ", " << row << "): expected one of";
                for (const Rgb& colour : colours) {
                    failure << " " << describe(colour);
                }
                return failure << ", observed " << describe(observed);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult probeDetailFinerThan(const Picture& picture, int size)
{
    // Squares tile from the top left; any partial square at the right or bottom edge is skipped.
    // With size 3 and width 400, column 399 is never examined.
    for (int top = 0; top + size <= picture.height; top += size) {
        for (int left = 0; left + size <= picture.width; left += size) {
            // Each square is compared with its own top-left pixel, so a failing probeRect means
            // the square holds a second colour, and that is the success of this check.
            if (!probeRect(picture, left, top, size, size, picture.at(left, top))) {
                return ::testing::AssertionSuccess();
            }
        }
    }
    return ::testing::AssertionFailure() << "every square of " << size << "x" << size
                                         << " pixels on their grid is of one colour, as in a picture enlarged "
                                         << size << " times";
}

Picture enlarged(const Picture& picture, int factor)
{
    Picture large;
    large.width = picture.width * factor;
    large.height = picture.height * factor;
    for (int row = 0; row < large.height; ++row) {
        for (int column = 0; column < large.width; ++column) {
            // Integer division sends each enlarged pixel back to its source: with factor 2, column
            // 5 reads column 2.
            large.pixels.push_back(picture.at(column / factor, row / factor));
        }
    }
    return large;
}

::testing::AssertionResult probeSameInk(const Picture& expected, const Picture& observed, int column, int row,
                                        int width, int height, PixelPoint shift)
{
    // Both rectangles are checked against their own pictures before any pixel is read, because
    // at() does not check bounds.
    const struct {
        const Picture& picture;
        PixelPoint corner;
    } rectangles[] = {{expected, {column, row}}, {observed, {column + shift.column, row + shift.row}}};
    for (const auto& rectangle : rectangles) {
        const PixelPoint corner = rectangle.corner;
        // The rectangle fits if its top-left and bottom-right pixels both lie inside.
        if (!inside(rectangle.picture, corner.column, corner.row) ||
            !inside(rectangle.picture, corner.column + width - 1, corner.row + height - 1)) {
            return ::testing::AssertionFailure() << "the " << width << "x" << height << " rectangle at ("
                                                 << corner.column << ", " << corner.row << ") is outside the "
                                                 << rectangle.picture.width << "x" << rectangle.picture.height
                                                 << " picture";
        }
    }
    int differing = 0;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (int y = row; y < row + height; ++y) {
        for (int x = column; x < column + width; ++x) {
            // Only white and not white are compared; the background and any other colour count the
            // same.
            const bool expectedInk = matches(expected.at(x, y), WHITE);
            const Rgb& seen = observed.at(x + shift.column, y + shift.row);
            // The post-increment records the message only for the first difference, while every
            // difference is still counted.
            if (expectedInk != matches(seen, WHITE) && differing++ == 0) {
                failure << "probe at (" << x + shift.column << ", " << y + shift.row << ") in the " << width << "x"
                        << height << " rectangle at (" << column + shift.column << ", " << row + shift.row
                        << "): expected " << (expectedInk ? "white" : "no white") << " as at (" << x << ", " << y
                        << ") of the other, observed " << describe(seen);
            }
        }
    }
    return differing == 0 ? ::testing::AssertionSuccess() : failure << "; " << differing << " pixels differ";
}

LabelArea labelArea(const Picture& picture, const std::string& text, int scale)
{
    const PixelPoint origin = toPixel(LABEL_POSITION, picture.width, picture.height);
    // At 400x400 and scale 1, "sin x" gives column 31, row 19 (31 - 12), width 40 (5 * 8) and
    // height 15.
    return LabelArea{origin.column, origin.row - GLYPH_ASCENT * scale,
                     static_cast<int>(text.size()) * CHARACTER_WIDTH * scale, (GLYPH_ASCENT + GLYPH_DESCENT) * scale + 1};
}

Picture cropped(const Picture& picture, int column, int row, int width, int height)
{
    // Nothing is bounds-checked; the caller must keep the rectangle within the picture.
    Picture part;
    part.width = width;
    part.height = height;
    for (int y = row; y < row + height; ++y) {
        for (int x = column; x < column + width; ++x) {
            part.pixels.push_back(picture.at(x, y));
        }
    }
    return part;
}
