// The core library: records, statistics, distributions, tests, linear algebra, transforms and
// distance measures. Plain routines on 1-based arrays; no windows.
#pragma once

#include "core/arrays.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/distances.h"
#include "core/distributions.h"
#include "core/efa.h"
#include "core/fourier.h"
#include "core/hull.h"
#include "core/linalg.h"
#include "core/messages.h"
#include "core/mixeddist.h"
#include "core/multitaper.h"
#include "core/numtext.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/reporttext.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/studentizedrange.h"
#include "core/tests.h"
