/*
 * Keeps, in one static StandInPage, whatever the program hands the page's C functions, and plays
 * the page's events back through the callbacks that pageOpen stored. pageOpen must therefore run
 * before paintFrame or pressKey. paintFrame returns the picture that pagePutPixels fills during
 * the frame callback.
 */
#include "page_stand_in.h"

#include "page.h"

#include <cstddef>

namespace {

const int CHANNELS = 4;

StandInPage page;

}

StandInPage& standInPage()
{
    return page;
}

Picture paintFrame(int density)
{
    // Reset first, so a frame that puts no pixels returns an empty picture rather than the
    // previous frame's.
    page.picture = Picture();
    page.frame(page.width * density, page.height * density);
    return page.picture;
}

void pressKey(unsigned char key)
{
    page.key(key, 0, 0);
}

extern "C" {

void pageOpen(const char* title, int width, int height, void (*frame)(int, int), void (*key)(int, int, int))
{
    page.title = title;
    page.width = width;
    page.height = height;
    page.frame = frame;
    page.key = key;
}

void pageRequestFrame()
{
    ++page.frameRequests;
}

void pageSetLabel(const char* text)
{
    page.label = text;
}

void pageShowCurve(int number, int count, double firstT, double lastT, const double* points, int pointCount)
{
    ++page.readOuts;
    page.curveNumber = number;
    page.curveCount = count;
    page.firstT = firstT;
    page.lastT = lastT;
    page.points.clear();
    for (std::size_t point = 0; point < static_cast<std::size_t>(pointCount); ++point) {
        // Points arrive as flat x, y pairs: pointCount 3 reads six doubles.
        page.points.push_back(PlanePoint{points[2 * point], points[2 * point + 1]});
    }
}

void pagePutPixels(const unsigned char* rgba, int width, int height)
{
    Picture& picture = page.picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.clear();
    for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(width) * height; ++pixel) {
        // Alpha is dropped: pixel 2 starts at byte 8 and keeps bytes 8 to 10.
        const unsigned char* channels = rgba + pixel * CHANNELS;
        picture.pixels.push_back(Rgb{channels[0], channels[1], channels[2]});
    }
}

void emscripten_exit_with_live_runtime()
{
    // Unwinds out of the program's main, so the test regains control.
    throw ReturnedToTheBrowser();
}

}
