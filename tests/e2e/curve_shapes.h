// The curves as their formulas say they look, and the check that a picture
// shows one.
#ifndef CURVE_SHAPES_H
#define CURVE_SHAPES_H

#include "picture.h"

#include <cstddef>

struct CurveShape {
    const char* label;
    PlanePoint (*at)(double t);
};

// The six curves in the order the keyboard steps through them.
extern const CurveShape CURVES[];
extern const std::size_t CURVE_COUNT;

// Checks that the picture shows this curve: white where it passes, background
// on a grid of points it does not come near.
void expectCurve(const Picture& picture, const CurveShape& curve);

#endif
