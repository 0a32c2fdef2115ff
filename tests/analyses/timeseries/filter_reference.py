# Reference coefficients for the Remez filter design tests (filter_calc_test.cpp):
# SciPy's Parks-McClellan design, grid density 16, frequencies in cycles per sample.
import numpy as np
from scipy.signal import remez, freqz
np.set_printoptions(precision=15)
low = remez(67, [0, 0.1, 0.12, 0.5], [1, 0], weight=[1, 5], fs=1.0, grid_density=16)
print("low", low[[0, 1, 10, 33]].tolist())
high = remez(31, [0, 0.3, 0.35, 0.5], [0, 1], weight=[5, 1], fs=1.0, grid_density=16)
print("high", high[[0, 5, 15]].tolist())
bp = remez(45, [0, 0.08, 0.1, 0.2, 0.22, 0.5], [0, 1, 0], weight=[5, 1, 5], fs=1.0, grid_density=16)
print("bp", bp[[0, 7, 22]].tolist())
w, hresp = freqz(low, worN=[0.05, 0.3], fs=1.0)
print("gain", np.abs(hresp).tolist())
