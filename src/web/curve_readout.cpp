#include "curve_readout.h"

#include "page.h"

#include <curve_catalogue.h>

namespace {

// The parameter's range, over which the program draws each curve, and the
// steps the page reads it out in: every 0.05, fine enough for a sound that
// follows the fastest swing, six to a turn.
const double FIRST_T = -5.0;
const double LAST_T = 5.0;
const int STEPS = 200;

// The curve last read out; none at first.
int readOutKind = -1;

}

namespace web {

void readOutShownCurve()
{
    if (static_cast<int>(curveKind) == readOutKind) {
        return;
    }
    readOutKind = static_cast<int>(curveKind);
    double points[STEPS + 1][2];
    for (int step = 0; step <= STEPS; ++step) {
        const double t = FIRST_T + (LAST_T - FIRST_T) * step / STEPS;
        evaluateCurve(t, points[step][0], points[step][1]);
    }
    pageShowCurve(static_cast<int>(curveKind), static_cast<int>(CURVE_KIND_COUNT), FIRST_T, LAST_T, &points[0][0],
                  STEPS + 1);
}

}
