# Reference values of the insolation tests (/usr/bin/python3 insolation_reference.py), computed from the
# textbook formulas of daily insolation (Berger 1978) with the present-day elements, and the
# monthly means by adaptive quadrature over the mean longitude with Kepler's equation solved
# exactly (no series).
from math import *
from scipy.integrate import quad
from scipy.optimize import brentq

S0 = 1368.0
e, eps, varpi_file = 0.01670236225492288, 0.4090928042223415, 1.796256991128036
pib = varpi_file + pi  # longitude of perihelion

print("annual mean", repr(S0 / (4 * sqrt(1 - e * e))))

def daily(lam, phi):
    rho = (1 - e * e) / (1 + e * cos(lam - pib))
    d = asin(sin(eps) * sin(lam))
    if abs(phi) < pi / 2 - abs(d):
        H0 = acos(-tan(phi) * tan(d))
        return S0 * (H0 * sin(phi) * sin(d) + cos(phi) * cos(d) * sin(H0)) / (pi * rho * rho)
    if phi * d > 0:
        return S0 * sin(phi) * sin(d) / (rho * rho)
    return 0.0

for lam, lat in [(90, 65), (90, 90), (0, 0), (270, -90), (270, 65), (180, -30)]:
    print("daily", lam, lat, repr(daily(radians(lam), radians(lat))))

def mean_anomaly(v):
    E = 2 * atan(sqrt((1 - e) / (1 + e)) * tan(v / 2))
    return E - e * sin(E)

def true_anomaly(M):
    E = brentq(lambda E: E - e * sin(E) - M, M - 1, M + 1)
    return 2 * atan(sqrt((1 + e) / (1 - e)) * tan(E / 2))

# Mean longitude at the vernal equinox (true longitude 0).
lm0 = pib + mean_anomaly(0 - pib)
def month(mois, phi):
    a = lm0 + (mois - 4) * radians(30)
    f = lambda lm: daily(pib + true_anomaly(((lm - pib + pi) % (2 * pi)) - pi), phi)
    return quad(f, a, a + radians(30), epsabs=1e-10, epsrel=1e-12, limit=200)[0] / radians(30)

for mois, lat in [(7, 65), (1, 90), (4, 0), (10, -45)]:
    print("month", mois, lat, repr(month(mois, radians(lat))))

# Daily insolation at mean longitude 90 degrees (from the vernal equinox), latitude 65.
lam = pib + true_anomaly(((lm0 + radians(90) - pib + pi) % (2 * pi)) - pi)
print("meanlong 90 65", repr(daily(lam, radians(65))))
