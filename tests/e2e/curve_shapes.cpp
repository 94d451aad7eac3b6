/*
 * Gives the six curves the viewer can show, each with its label and its point at a parameter, and
 * checks a rendered picture against one of them. expectCurve first looks for white near the pixel
 * of each probed parameter value. It then looks for background on a grid of plane points, but only
 * where clearOfDrawing finds the point far enough from the axes, the label band and a dense
 * sampling of the curve.
 */
#include "curve_shapes.h"

#include <cmath>
#include <cstdlib>

namespace {

// How close a grid point may come to a line before it no longer counts as off it.
const double CLEARANCE_PIXELS = 6.0;

// Parameter values whose points every probe of a curve looks for.
const double PROBED_PARAMETERS[] = {-4.0, -2.5, -1.2, 0.3, 0.9, 1.7, 3.1, 4.0};

// Straight-line distance between two pixels.
double pixelDistance(PixelPoint a, PixelPoint b)
{
    return std::hypot(a.column - b.column, a.row - b.row);
}

// Whether a pixel is clear of the curve, the axes and the label.
bool clearOfDrawing(const CurveShape& curve, PixelPoint pixel, int width, int height)
{
    // The axes run through the middle column and middle row, so pixels close to either are never
    // taken as clear; neither are rows within the clearance of the label.
    if (std::abs(pixel.column - width / 2) < CLEARANCE_PIXELS || std::abs(pixel.row - height / 2) < CLEARANCE_PIXELS ||
        pixel.row < rowBelowLabel(height) + CLEARANCE_PIXELS) {
        return false;
    }
    // The curve is sampled 5001 times over t from -5 to 5, and one sample closer than the
    // clearance is enough to rule the pixel out.
    for (double t = -5.0; t <= 5.0; t += 0.002) {
        if (pixelDistance(pixel, toPixel(curve.at(t), width, height)) < CLEARANCE_PIXELS) {
            return false;
        }
    }
    return true;
}

}

const CurveShape CURVES[] = {
    {"X=t, Y=sin(t)", [](double t) { return PlanePoint{t, std::sin(t)}; }},
    {"X=t, Y=sin(t*2)", [](double t) { return PlanePoint{t, std::sin(2.0 * t)}; }},
    {"X=cos(t), Y=sin(t)", [](double t) { return PlanePoint{std::cos(t), std::sin(t)}; }},
    {"X=2*cos(t), Y=2*sin(t)", [](double t) { return PlanePoint{2.0 * std::cos(t), 2.0 * std::sin(t)}; }},
    {"X=t, Y=2+sin(6*t)", [](double t) { return PlanePoint{t, 2.0 + std::sin(6.0 * t)}; }},
    {"X=(2+sin(6*t))*cos(t), Y=(2+sin(6*t))*sin(t)",
     [](double t) {
         const double radius = 2.0 + std::sin(6.0 * t);
         return PlanePoint{radius * std::cos(t), radius * std::sin(t)};
     }},
};
// Counted from the array itself, so it comes to six here.
const std::size_t CURVE_COUNT = sizeof CURVES / sizeof CURVES[0];

void expectCurve(const Picture& picture, const CurveShape& curve)
{
    for (const double t : PROBED_PARAMETERS) {
        const PlanePoint point = curve.at(t);
        const PixelPoint pixel = toPixel(point, picture.width, picture.height);
        // Points on or beyond the outermost pixels are skipped, so the probe's one-pixel reach
        // stays within the picture.
        if (pixel.column < 1 || pixel.row < 1 || pixel.column >= picture.width - 1 || pixel.row >= picture.height - 1) {
            continue;
        }
        EXPECT_TRUE(probeWhiteNear(picture, pixel, 1))
            << "curve \"" << curve.label << "\" at t = " << t << ", plane (" << point.x << ", " << point.y << ")";
    }
    // Each axis runs -3.75, -3.25, … 3.75, 16 values, so 256 grid points, all halfway between
    // whole and half plane values.
    for (double x = -3.75; x < 4.0; x += 0.5) {
        for (double y = -3.75; y < 4.0; y += 0.5) {
            const PixelPoint pixel = toPixel(PlanePoint{x, y}, picture.width, picture.height);
            if (clearOfDrawing(curve, pixel, picture.width, picture.height)) {
                // The 3 by 3 block is centred on the grid point's pixel.
                EXPECT_TRUE(probeRect(picture, pixel.column - 1, pixel.row - 1, 3, 3, BACKGROUND))
                    << "off the curve \"" << curve.label << "\" at plane (" << x << ", " << y << ")";
            }
        }
    }
}
