/*
 * Turns calls from a running script into array, statistics, matrix and random-number results. A
 * routine takes its arguments by position, works either directly on the script values or on
 * 1-based copies made by readVector and readMatrix, and hands its result over in one final step. A
 * ScriptError is thrown before that step, so a failed call leaves no partly filled result. The
 * routines keep no state here between calls, and the arguments themselves are read, not changed.
 */
#include "scripting/scriptroutines.h"

#include <cmath>

#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/linalg.h"
#include "core/random.h"
#include "core/specfun.h"

namespace scriptroutines {

using script::ScriptError;

namespace {

// Here dims is a minimum, not an exact count: with 1 a matrix passes as well, which lets nrows
// serve both shapes, while 2 refuses a vector. The reference returned is the interpreter's own
// argument, not a copy.
const Value& arrayArg(VirtualMachine& vm, int index, int dims) {
    const Value& a = vm.getInputArg(index);
    if (!a.isArray()) throw ScriptError("Array expected");
    if (a.dims() < dims) throw ScriptError("2-D array expected");
    return a;
}

// A real result; NaN or infinity is the floating-point error of the run-time library.
double checkedValue(double v) {
    // The NaN that logOf and sqrtOf return for a bad argument becomes a script error at this test.
    if (std::isnan(v)) throw ScriptError("Invalid floating point operation");
    if (std::isinf(v)) throw ScriptError("Floating point overflow");
    return v;
}

// Applies f to a number, a vector or a matrix and returns the same kind of value, indexed from 1.
// One bad element stops the whole call. The missing value is not skipped but goes through f as a
// number: its square root comes out as about 46340.95.
void elementwise(VirtualMachine& vm, double (*f)(double)) {
    const Value& a = vm.getInputArg(0);
    if (!a.isArray()) {
        vm.returnOutputArg(Value::real(checkedValue(f(a.toReal()))));
        return;
    }
    if (a.dims() == 1) {
        const int n = a.high(0);
        Value r = Value::realVector(n);
        for (int i = 1; i <= n; ++i)
            r.atForWrite(i) = Value::real(checkedValue(f(a.at(i).toReal())));
        vm.returnOutputArg(std::move(r));
        return;
    }
    const int m = a.high(0), n = a.high(1);
    Value r = Value::realMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            r.atForWrite(i, j) = Value::real(checkedValue(f(a.at(i, j).toReal())));
    vm.returnOutputArg(std::move(r));
}

// std::log(0) is minus infinity, which checkedValue would report as an overflow. Returning NaN
// gives 0 and negative numbers the same "Invalid floating point operation" error.
double logOf(double x) {
    // ln of 0 or a negative number is the run-time library's floating-point error.
    if (x <= 0) return std::nan("");
    return std::log(x);
}

double sqrtOf(double x) {
    return x < 0 ? std::nan("") : std::sqrt(x);
}

}  // namespace

// A 2-D array is accepted too and gives its first column. Slot 0 of the result is an unused 0, so
// a vector of 3 elements gives 4 slots and callers count from 1.
TarrayD readVector(const Value& v) {
    if (!v.isArray()) throw ScriptError("Array expected");
    const int n = v.high(0);
    // The clamp keeps a negative high bound from turning into a huge unsigned size; such an array,
    // like an empty one, gives slot 0 alone.
    TarrayD x(std::size_t(std::max(n, 0)) + 1, 0.0);
    if (v.dims() == 1) {
        for (int i = 1; i <= n; ++i) x[std::size_t(i)] = v.at(i).toReal();
    } else {
        for (int i = 1; i <= n; ++i) x[std::size_t(i)] = v.at(i, 1).toReal();
    }
    return x;
}

// Tests for an array before readVector does, so that the error names the calling routine instead
// of being the plain "Array expected".
TarrayD readDataVector(const Value& v, const char* routine) {
    if (!v.isArray()) throw ScriptError(std::string(routine) + ": array expected");
    return readVector(v);
}

// Needs exactly two dimensions. Row 0 and column 0 are unused padding: a 2 x 3 array becomes 3
// rows of 4 elements.
TarrayDD readMatrix(const Value& v) {
    if (!v.isArray() || v.dims() != 2) throw ScriptError("2-D array expected");
    const int m = v.high(0), n = v.high(1);
    TarrayDD a(std::size_t(std::max(m, 0)) + 1, TarrayD(std::size_t(std::max(n, 0)) + 1, 0.0));
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[std::size_t(i)][std::size_t(j)] = v.at(i, j).toReal();
    return a;
}

void vectorProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::realVector(vm.getInputArgAsInteger(0)));
}

void arrayProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::realMatrix(vm.getInputArgAsInteger(0), vm.getInputArgAsInteger(1)));
}

void nrowsProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::integer(arrayArg(vm, 0, 1).high(0)));
}

void ncolsProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::integer(arrayArg(vm, 0, 2).high(1)));
}

void rowProc(VirtualMachine& vm) {
    const Value& a = arrayArg(vm, 0, 2);
    const int i = vm.getInputArgAsInteger(1);
    const int m = a.high(0), n = a.high(1);
    Value r = Value::realVector(n);
    // A row number above the high bound is no error: the result keeps its n zeros. columnProc
    // treats a column number that is too large in the same way.
    if (i <= m)
        for (int j = 1; j <= n; ++j) r.atForWrite(j) = Value::real(a.at(i, j).toReal());
    vm.returnOutputArg(std::move(r));
}

void columnProc(VirtualMachine& vm) {
    const Value& a = arrayArg(vm, 0, 2);
    const int j = vm.getInputArgAsInteger(1);
    const int m = a.high(0), n = a.high(1);
    Value r = Value::realVector(m);
    if (j <= n)
        for (int i = 1; i <= m; ++i) r.atForWrite(i) = Value::real(a.at(i, j).toReal());
    vm.returnOutputArg(std::move(r));
}

void meanProc(VirtualMachine& vm) {
    const Value& v = arrayArg(vm, 0, 1);
    double sum = 0;
    int count = 0;
    for (int i = 1; i <= v.high(0); ++i) {
        const double x = v.at(i).toReal();
        // Missing elements leave both the sum and the divisor alone: 2, missing, 4 gives 6 / 2 =
        // 3.
        if (x != missing) {
            sum += x;
            ++count;
        }
    }
    // 0/0 for a vector without a known element: the floating-point error stops the run.
    if (count == 0) throw ScriptError("Invalid floating point operation");
    vm.returnOutputArg(Value::real(sum / count));
}

void skewProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::real(skewness(readVector(arrayArg(vm, 0, 1)))));
}

void kurtosisProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::real(kurtosis(readVector(arrayArg(vm, 0, 1)))));
}

void arrabsProc(VirtualMachine& vm) {
    elementwise(vm, [](double x) { return std::fabs(x); });
}
void arrcosProc(VirtualMachine& vm) {
    elementwise(vm, [](double x) { return std::cos(x); });
}
void arrsinProc(VirtualMachine& vm) {
    elementwise(vm, [](double x) { return std::sin(x); });
}
void arrtanProc(VirtualMachine& vm) {
    elementwise(vm, [](double x) { return std::tan(x); });
}
void arrsqrtProc(VirtualMachine& vm) {
    elementwise(vm, sqrtOf);
}
void arrlnProc(VirtualMachine& vm) {
    elementwise(vm, logOf);
}
// Arguments above about 709.78 exceed the range of a double, so exp gives infinity and the script
// stops with the overflow error.
void arrexpProc(VirtualMachine& vm) {
    elementwise(vm, [](double x) { return std::exp(x); });
}

void invProc(VirtualMachine& vm) {
    const Value& a = vm.getInputArg(0);
    if (!a.isArray() || a.dims() != 2) return;  // nothing is returned
    const int n = a.high(0);
    if (n < 1) return;
    // A working copy, because gaussj overwrites its matrix and the script's array must stay as it
    // was.
    TarrayDD m(std::size_t(n) + 1, TarrayD(std::size_t(n) + 1, 0.0));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m[std::size_t(i)][std::size_t(j)] = a.at(i, j).toReal();
    TarrayDD b;
    int error = 0;
    // With an empty b and 0 right-hand sides only the inverse is wanted; it is read back from m
    // afterwards.
    gaussj(m, n, b, 0, error, false);
    Value r = Value::realMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            r.atForWrite(i, j) = Value::real(m[std::size_t(i)][std::size_t(j)]);
    vm.returnOutputArg(std::move(r));
}

void arrmultProc(VirtualMachine& vm) {
    const Value& a = vm.getInputArg(0);
    const Value& b = vm.getInputArg(1);
    if (!a.isArray() || !b.isArray()) return;  // nothing is returned
    if (a.dims() != 2 || b.dims() != 2) throw ScriptError("2-D array expected");
    // The result takes its rows from a and its columns from b, and p, the columns of a, is the
    // length of each sum: 2 x 3 times 3 x 4 gives 2 x 4 with p = 3.
    const int m = a.high(0), p = a.high(1), n = b.high(1);
    Value r = Value::realMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            double s = 0;
            for (int k = 1; k <= p; ++k) s += a.at(i, k).toReal() * b.at(k, j).toReal();
            r.atForWrite(i, j) = Value::real(s);
        }
    vm.returnOutputArg(std::move(r));
}

void svdProc(VirtualMachine& vm) {
    const Value& a = vm.getInputArg(0);
    if (!a.isArray()) return;  // nothing is returned
    if (a.dims() != 2) throw ScriptError("2-D array expected");
    const int m = a.high(0), n = a.high(1);
    if (m < 1 || n < 1) throw ScriptError("Empty array");
    // Room for max(m, n) rows: the decomposition works on the square when m < n.
    const std::size_t rows = std::size_t(std::max(m, n)) + 1;
    TarrayDD u(rows, TarrayD(std::size_t(n) + 1, 0.0));
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) u[std::size_t(i)][std::size_t(j)] = a.at(i, j).toReal();
    TarrayD w(std::size_t(n) + 1, 0.0);
    TarrayDD v(std::size_t(n) + 1, TarrayD(std::size_t(n) + 1, 0.0));
    int error = 0;
    // svdcmp works in u and fills w and v, so it has to run before eigsrt, which takes w and v
    // together to keep each singular value with its column of v. u is not returned.
    svdcmp(u, m, n, w, v, error);
    eigsrt(w, v, n);
    const int lo[2] = {0, 0};
    // The extra column n + 1 carries the singular values beside v. For n = 2 the array is [0..2,
    // 0..3]: v in columns 1 and 2, the values in column 3, and row 0 and column 0 left at 0.
    const int hi[2] = {n, n + 1};
    Value r = Value::array(2, lo, hi, Value::real(0));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            r.atForWrite(i, j) = Value::real(v[std::size_t(i)][std::size_t(j)]);
        r.atForWrite(i, n + 1) = Value::real(w[std::size_t(i)]);
    }
    vm.returnOutputArg(std::move(r));
}

void tanProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::real(checkedValue(std::tan(vm.getInputArgAsFloat(0)))));
}

// The first argument is the ordinate and the second the abscissa: (1, 0) gives pi/2, (0, 1) gives
// 0.
void arctan2Proc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::real(std::atan2(vm.getInputArgAsFloat(0), vm.getInputArgAsFloat(1))));
}

void fresnelProc(VirtualMachine& vm) {
    double s = 0, c = 0;
    // fresnelcs fills s before c, but the script gets them the other way round, c at index 1 and s
    // at index 2.
    fresnelcs(vm.getInputArgAsFloat(0), s, c);
    Value r = Value::realVector(2);
    r.atForWrite(1) = Value::real(c);
    r.atForWrite(2) = Value::real(s);
    vm.returnOutputArg(std::move(r));
}

void gaussProc(VirtualMachine& vm) {
    const double mean = vm.getInputArgAsFloat(0), sd = vm.getInputArgAsFloat(1);
    // Scales and shifts one draw: with mean 10 and sd 2, a draw of -1.5 gives 7. An sd of 0 gives
    // the mean itself.
    vm.returnOutputArg(Value::real(mean + sd * gasdev()));
}

void gammaProc(VirtualMachine& vm) {
    vm.returnOutputArg(Value::real(gamdev(vm.getInputArgAsInteger(0))));
}

void invnormProc(VirtualMachine& vm) {
    double z = 0;
    // gauinv delivers its result through z, which must therefore be read after the call.
    gauinv(vm.getInputArgAsFloat(0), z);
    vm.returnOutputArg(Value::real(z));
}

}  // namespace scriptroutines
