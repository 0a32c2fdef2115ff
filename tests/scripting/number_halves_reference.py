# The expected number texts of script_numbers_test.cpp: each Double's exact decimal value
# (Decimal(float) is exact) rounded once, halves away from zero. Run: python3 number_halves_reference.py
from decimal import Decimal, ROUND_HALF_UP


def fixed(x, decimals):
    return Decimal(x).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)


def significant(x, digits):
    v = Decimal(x)
    return v.quantize(Decimal(1).scaleb(v.adjusted() - digits + 1), rounding=ROUND_HALF_UP)


for x, d in [(2.25, 1), (0.125, 2), (2.5, 0), (3.5, 0), (-2.25, 1), (2.675, 2), (1.005, 2),
             (0.15, 1), (0.35, 1), (0.45, 1), (99.95, 1), (9.95, 1), (1234.25, 1), (-2.5, 0),
             (12345.25, 1)]:
    print("fixed", x, d, fixed(x, d), "exact", Decimal(x))
for x, n in [(1.125, 3), (-2.675, 3), (1234.5, 4), (0.125, 2), (2.675, 3), (99.95, 3),
             (2.25, 2), (5e-324, 3)]:
    print("significant", x, n, significant(x, n))
