#pragma once

#include "core/arrays.h"
