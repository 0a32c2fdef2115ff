// Core routines the graph engine calls: number texts, the inverse F distribution and the
// symmetric eigenanalysis of the group ellipses. Private to src/graphics.
#pragma once

#include "core/arrays.h"
#include "core/distributions.h"
#include "core/linalg.h"
#include "core/numtext.h"
