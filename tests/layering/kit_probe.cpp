// Must not compile as a computation file: a builder of the window kit.
#include "kit/controls.h"
