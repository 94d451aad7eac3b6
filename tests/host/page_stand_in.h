// A stand-in for the page around the web layer's canvas, for the web layer
// built for this machine: it keeps what the program opens, asks for and
// draws, and calls the program back as the page's events would.
#ifndef PAGE_STAND_IN_H
#define PAGE_STAND_IN_H

#include "picture.h"

#include <string>
#include <vector>

struct StandInPage {
    std::string title;
    // The window's size in window pixels, as the program asked GLUT for it.
    int width = 0;
    int height = 0;
    void (*frame)(int, int) = nullptr;
    void (*key)(int, int, int) = nullptr;
    int frameRequests = 0;
    // What the last frame wrote as the picture's name, and the picture it put.
    std::string label;
    Picture picture;
    // The curve the last frame read out: its place, of how many, and its
    // points over t's range; and how many curves the frames have read out.
    int curveNumber = -1;
    int curveCount = 0;
    double firstT = 0.0;
    double lastT = 0.0;
    std::vector<PlanePoint> points;
    int readOuts = 0;
};

// Thrown where the program hands its thread to the browser's events, in
// glutMainLoop: the page's events call it back from then on, in paintFrame
// and pressKey.
struct ReturnedToTheBrowser {};

// What the program has done with the page so far.
StandInPage& standInPage();

// Paints a frame in a drawing buffer of the window's size times density, as
// the page's animation frame does, and returns the picture it put.
Picture paintFrame(int density);

// Hands a key to the program, as the page does for a key typed on the picture.
void pressKey(unsigned char key);

#endif
