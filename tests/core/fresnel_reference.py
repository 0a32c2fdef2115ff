# Reference values of the Fresnel integrals S(x) = int_0^x sin(pi t^2/2) dt and
# C(x) = int_0^x cos(pi t^2/2) dt for large x (tests/core/specfun_test.cpp), with mpmath
# (Debian's python3-mpmath) at 40 digits.
import mpmath

mpmath.mp.dps = 40
for x in ["12345.678", "1e7", "123456789.5", "1e10", "1e100"]:
    X = mpmath.mpf(x)
    print(x, mpmath.nstr(mpmath.fresnels(X), 17), mpmath.nstr(mpmath.fresnelc(X), 17))
