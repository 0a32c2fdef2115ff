// The framework's animation curves: where an animation stands at a moment of its duration, for
// each interpolation type (Linear, Quadratic ... Bounce) and animation type (In, Out, InOut).
// These are Penner's easing equations as the framework defines them (Back with the overshoot
// 1.70158, Elastic with the amplitude of the change and the period 0.3 of the duration, 0.45 for
// InOut); Qt's own easing curves differ from them in the exponential (an offset of 0.001) and in
// the InOut elastic (period 0.3), so the program keeps its own.
#pragma once

namespace scriptobjects {

enum AnimationType { atIn, atOut, atInOut };
enum InterpolationType {
    itLinear,
    itQuadratic,
    itCubic,
    itQuartic,
    itQuintic,
    itSinusoidal,
    itExponential,
    itCircular,
    itElastic,
    itBack,
    itBounce
};

// The share of the change reached at the share t (0..1) of the duration: 0 at t = 0, 1 at
// t = 1, beyond 0..1 between for Elastic and Back.
double easedTime(int interpolation, int animationType, double t);

}  // namespace scriptobjects
