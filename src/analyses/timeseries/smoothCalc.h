// The simple smoothers of one evenly spaced series: moving average, Gaussian kernel, moving
// median and exponential (AR1) smoothing. Missing values stay missing and take no part.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace smooth {

// In the order of the window's "Smoother" list.
enum class Smoother { MovingAverage, Gaussian, MovingMedian, Exponential };
inline constexpr int smootherCount = 4;
// The names of the smoothers, in the enum's order.
inline constexpr const char* smootherNames[smootherCount] = {"Moving average", "Gaussian",
                                                             "Moving median", "AR1 (exponential)"};
// True for the smoothers that use "Points:" (all but the exponential one).
bool usesPoints(Smoother kind);

// The selection's refusal ("One column not selected", "At least 3 values must be given"), or an
// empty text.
QString checkSelection(const Tcolumns& columns);

// The largest "Points:" for a series of ndata values: ndata div 2 up to 1000 values, else 500.
int pointsLimit(int ndata);

// The smoothed series of vec[1..ndata] (missing values coded).
// Window smoothers, h = points div 2 (an even count acts as the next odd one): at each position
// i with a known value, over the known values of positions i - h .. i + h within the series,
//   MovingAverage their mean;
//   Gaussian      sum w x / sum w with w = exp(-k^2 / (2 sigma^2)) at offset k, sigma = (h + 1)/5;
//   MovingMedian  their median.
// Exponential, going through the series in order: the first known value is copied, each later
// known value x gives (1 - alpha) x + alpha p, p the last result from a known value.
// A missing value gives a missing result.
TarrayD smoothseries(const TarrayD& vec, Smoother kind, int points, double alpha);

}  // namespace smooth
