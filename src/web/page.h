// The calls the web layer makes out of the program: to the page around the
// canvas, in page.js, and to emscripten's runtime. A build for this machine
// links a stand-in of them instead.
#ifndef PAGE_H
#define PAGE_H

extern "C" {

// Opens the page's canvas as the program's window of this size in window
// pixels; the page calls frame with the drawing buffer's size in device
// pixels, and key with a key's character and the pointer's place.
void pageOpen(const char* title, int width, int height, void (*frame)(int, int), void (*key)(int, int, int));
// Asks for one frame, in which the page calls the frame callback.
void pageRequestFrame();
// Names the picture by the text its frame wrote.
void pageSetLabel(const char* text);
// Tells the page which curve the picture shows, of how many, and its points
// (x, y), one after the other, at even steps of t from first to last.
void pageShowCurve(int number, int count, double firstT, double lastT, const double* points, int pointCount);
// Puts the frame's RGBA rows, from the top, on the canvas.
void pagePutPixels(const unsigned char* rgba, int width, int height);
// Unwinds the program's stack back to the browser, which goes on calling the
// program back.
[[noreturn]] void emscripten_exit_with_live_runtime(); // NOLINT(readability-identifier-naming): emscripten's name

}

#endif
