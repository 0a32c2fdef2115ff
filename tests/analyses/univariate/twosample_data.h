// Data sets shared by the tests of the two-sample computations.
#pragma once

#include "core/arrays.h"
#include "support/numkit.h"

namespace twosampledata {

// Student's sleep data (Cushny and Peebles): extra hours of sleep under two drugs.
inline const TarrayD sleep1 = numkit::vec({0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0});
inline const TarrayD sleep2 = numkit::vec({1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});
// A small pair without ties.
inline const TarrayD small1 = numkit::vec({1.2, 3.4, 2.2, 5.1, 0.3});
inline const TarrayD small2 = numkit::vec({2.9, 4.4, 1.1, 3.3, 2.0, 6.5});

}  // namespace twosampledata
