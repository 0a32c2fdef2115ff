// The script routines for arrays, statistics, matrix arithmetic, a few functions and random
// numbers. Each reads its arguments from the interpreter by position and hands back at most one
// value; the script window registers them under their names. They need no window: the core's
// routines do the numbers (an error box of the core, "Error in Gauss - singular matrix" or
// "SVD did not converge", goes through its message hook).
//
// Script arrays are read from index 1 up to the high bound of each dimension; arrays made here
// start at 1 (the result of svd alone at 0) and hold reals. 2147483647 is the missing value; only
// mean skips it.
#pragma once

#include "core/arrays.h"
#include "scripting/interp/scriptinterp.h"

namespace scriptroutines {

using script::Value;
using script::VirtualMachine;

// Shapes.
void vectorProc(VirtualMachine& vm);  // vector(n): [1..n] of 0
void arrayProc(VirtualMachine& vm);   // array(m, n): [1..m, 1..n] of 0
void nrowsProc(VirtualMachine& vm);   // high bound of the first dimension
void ncolsProc(VirtualMachine& vm);   // high bound of the second dimension
void rowProc(VirtualMachine& vm);     // row(a, i)
void columnProc(VirtualMachine& vm);  // column(a, j)

// Statistics of a vector.
void meanProc(VirtualMachine& vm);
void skewProc(VirtualMachine& vm);
void kurtosisProc(VirtualMachine& vm);

// Element-wise functions of a number, a vector or a 2-D array.
void arrabsProc(VirtualMachine& vm);
void arrcosProc(VirtualMachine& vm);
void arrsinProc(VirtualMachine& vm);
void arrtanProc(VirtualMachine& vm);
void arrsqrtProc(VirtualMachine& vm);
void arrlnProc(VirtualMachine& vm);
void arrexpProc(VirtualMachine& vm);

// Matrices.
void invProc(VirtualMachine& vm);      // Gauss-Jordan inverse of a[1..n, 1..n], n = nrows(a)
void arrmultProc(VirtualMachine& vm);  // matrix product
void svdProc(VirtualMachine& vm);      // right singular vectors and singular values

// Functions and random numbers.
void tanProc(VirtualMachine& vm);
void arctan2Proc(VirtualMachine& vm);
void fresnelProc(VirtualMachine& vm);
void gaussProc(VirtualMachine& vm);  // the routine "normal"
void gammaProc(VirtualMachine& vm);
void invnormProc(VirtualMachine& vm);

// Helpers shared with the output routines.
// The elements 1..n of a vector, or of the first column of a 2-D array, as reals (the
// interpreter's conversion; a text that is not a number stops the run). Throws for a non-array.
TarrayD readDataVector(const Value& v, const char* routine);
// Elements 1..high of a vector (TarrayD from index 1).
TarrayD readVector(const Value& v);
// A 2-D array's block [1..m, 1..n] (m, n its high bounds) as a matrix.
TarrayDD readMatrix(const Value& v);

}  // namespace scriptroutines
