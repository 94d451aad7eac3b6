// The curve on the picture as numbers the page reads out beside it: which of
// the six it is, and its points over the parameter's range.
#ifndef CURVE_READOUT_H
#define CURVE_READOUT_H

namespace web {

// Hands the page the curve the frame just drew, when it is another than the
// last frame's.
void readOutShownCurve();

}

#endif
