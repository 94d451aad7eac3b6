// The frame drawn in software: its triangles filled into RGBA pixels as GL
// fills them, for the page to put on its canvas in one piece.
#ifndef SOFTWARE_FRAME_H
#define SOFTWARE_FRAME_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace web {

// A corner of one of the frame's triangles, in device pixels from the lower
// left of the drawing buffer, with its colour.
struct FrameVertex {
    float x;
    float y;
    unsigned char colour[4];
};

// A drawing buffer in memory: a word a pixel, whose bytes are its red,
// green, blue and alpha, so that one store fills a pixel. A frame clears or
// draws every pixel before it is shown, so a new buffer's words are left as
// they come: setting them to zero first would cost the first frame as much
// again.
struct Pixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint32_t[]> words;

    // Since the last clear, each row's columns from the first to the last
    // drawn on; the rest of the buffer holds the clear's colour. The lines and
    // the label cover a small part of a frame, so a clear to the same colour
    // sets only those columns again, copied from a row of that colour.
    bool cleared = false;
    std::uint32_t clearWord = 0;
    std::unique_ptr<std::uint32_t[]> clearRow;
    std::unique_ptr<int[]> firstDrawn;
    std::unique_ptr<int[]> lastDrawn;

    std::size_t count() const { return static_cast<std::size_t>(width) * height; }
    // The pixels as RGBA rows from the top, as a canvas's image data holds them.
    unsigned char* rgba() const { return reinterpret_cast<unsigned char*>(words.get()); }
};

// Gives the pixels this size; what they hold then is undefined, as in a
// resized GL buffer.
void resizePixels(Pixels& pixels, int width, int height);

// Sets every pixel to the colour.
void clearPixels(Pixels& pixels, const unsigned char colour[4]);

// Fills the triangles, three vertices each, in the colour of each one's first
// vertex: a pixel is covered when its centre is inside, and a centre on an
// edge two triangles share is covered by one of them, as GL fills them.
void fillTriangles(Pixels& pixels, const FrameVertex* vertices, std::size_t count);

// Fills the quadrilateral of the four corners in the colour of the first, as
// its two triangles (first, second, third) and (first, third, fourth) would
// be filled, in one piece where that comes to the same.
void fillQuadrilateral(Pixels& pixels, const FrameVertex corners[4]);

}

#endif
