// Elliptic Fourier analysis of closed outlines (Kuhl and Giardina 1982).
//
// An outline of n points x[1..n], y[1..n] (closed: the last point joins the first) is described
// by four coefficients a, b, c, d per harmonic and the offsets a0 (x) and c0 (y):
//   x(t) = a0 + sum_j a_j cos(2 pi j t/T) + b_j sin(2 pi j t/T), y(t) likewise with c0, c_j, d_j,
// where t runs along the polygon's perimeter T. All arrays are used from index 1.
#pragma once

#include "core/arrays.h"

// The steps of the closed outline: dx[i] = x[i+1] - x[i] for i < n, dx[n] = x[1] - x[n] (dy
// likewise); the centroid (xmean, ymean) of the n points; the first point (x1, y1). dx and dy are
// enlarged to n + 1 elements when shorter. With n < 1 all four numbers are 0.
void efadiff(int n, const TarrayD& x, const TarrayD& y, TarrayD& dx, TarrayD& dy, double& xmean,
             double& ymean, double& x1, double& y1);

// The coefficients a, b, c, d of harmonics 1..nharm, the offsets a0, c0 and the period (the
// perimeter) from the n steps of efadiff, with (x1, y1) the starting point. Per step the chord
// length dt[i] and the direction cosines dxdt[i], dydt[i] are returned. specimen is not used.
// error is set to 0 on entry; two consecutive points that coincide (the last and the first count
// as consecutive), or an outline without points, show efaIdenticalPointsText (unless quiet), set
// error to 1 and stop with the outputs incomplete. Output vectors are enlarged when shorter than
// nharm + 1 and n + 1.
inline constexpr const char* efaIdenticalPointsText =
    "Consecutive points identical - can not compute";
void efacoeff(int specimen, int n, const TarrayD& dx, const TarrayD& dy, int nharm, double x1,
              double y1, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, double& a0, double& c0,
              double& period, TarrayD& dxdt, TarrayD& dydt, TarrayD& dt, int& error,
              bool quiet = false);

// Normalises the coefficients of harmonics 1..nharm in place: with sizeflag, divides by the
// semi-major axis of the first-harmonic ellipse; with rotflag, turns the outline so that this
// axis lies along x; with startflag, moves the starting point to the end of that axis (flags
// non-zero = on). scale, psi and theta return the size factor and the angles used (1, 0, 0 for
// a normalisation that is off, and scale 1 for a degenerate first harmonic). a0 and c0 are
// turned and scaled like the outline; they are not moved.
void efanormalize(int nharm, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, int sizeflag,
                  int rotflag, int startflag, double& scale, double& psi, double& theta, double& a0,
                  double& c0);

// npts outline points x[1..npts], y[1..npts] rebuilt from harmonics 1..nharm and the offsets, the
// i-th at parameter 2 pi (i-1)/npts. x and y are enlarged to npts + 1 elements when shorter.
void efainverse(int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c, const TarrayD& d,
                double a0, double c0, int npts, TarrayD& x, TarrayD& y);
