# The program's two random generators, ported from their descriptions (not from the C++ code),
# for the replay scripts under tests/ that reproduce the random steps of a window. Plain Python 3.
# A script imports it with its own folder's path to tests/support, e.g.
#   sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
#   from generators import Ran1, MT
#
# Ran1: the program's own uniform generator ran1 (with setseed, gasdev, gamdev, setgaussflag).
#   The minimal-standard congruential generator, state = 16807 state mod 2147483647 by Schrage's
#   method (quotient 127773, remainder 2836), behind a 32-entry Bays-Durham shuffle table indexed
#   by the previous output div 2^26; values in (0, 0.9999999]. The main window calls
#   setseed(-2) and setgaussflag(0) once at creation: Ran1(-2) is a fresh program start.
# MT: the run-time library's generator, a 32-bit Mersenne Twister (Matsumoto and Nishimura 1998)
#   seeded by init_genrand (5489 when never seeded); random() = (a >> 5, b >> 6) of two outputs
#   a, b as a 53-bit fraction in [0, 1); randint(n) = Random(n) = floor(random() n), 0..n-1.
import math


class Ran1:
    IA, IM, IQ, IR, NTAB, NDIV = 16807, 2147483647, 127773, 2836, 32, 67108864

    def __init__(self, seed=None):
        # Program-wide state, all zero before any call.
        self.state = 0  # the congruential state
        self.iy = 0  # the shuffle index: the last value handed out of the table
        self.iv = [0] * self.NTAB  # the shuffle table
        self.gaussflag = 0  # nonzero while gaussstored holds the partner of a pair
        self.gaussstored = 0.0
        if seed is not None:
            self.setseed(seed)

    def setseed(self, seed):
        # A negative seed makes the next call re-initialise from |seed|; a positive one goes on
        # from that state (before the first initialisation it is replaced by 1).
        self.state = seed

    def setgaussflag(self, flag):
        self.gaussflag = flag

    def _step(self):
        k = self.state // self.IQ  # div: the state is positive here
        self.state = self.IA * (self.state - k * self.IQ) - self.IR * k
        if self.state < 0:
            self.state += self.IM

    def _initialise(self):
        # A negative state becomes its absolute value, anything else 1; 0 is a fixed point of the
        # step, so a seed of 0 (or of a multiple of the modulus) starts from 1 as well.
        self.state = -self.state % self.IM if self.state < 0 else 1
        if self.state == 0:
            self.state = 1
        for j in range(self.NTAB + 7, -1, -1):  # 8 warm-up steps, then the table from the back
            self._step()
            if j < self.NTAB:
                self.iv[j] = self.state
        self.iy = self.iv[0]

    def __call__(self):
        if self.state <= 0 or self.iy == 0:
            self._initialise()
        self._step()
        j = self.iy // self.NDIV  # 0..31
        self.iy = self.iv[j]
        self.iv[j] = self.state
        t = self.iy / self.IM
        return 0.9999999 if t > 0.9999999 else t

    def gasdev(self):
        # Polar method; the second deviate of a pair is kept for the next call.
        if self.gaussflag != 0:
            self.gaussflag = 0
            return self.gaussstored
        while True:
            v1 = 2.0 * self() - 1.0
            v2 = 2.0 * self() - 1.0
            r = v1 * v1 + v2 * v2
            if 0.0 < r < 1.0:
                break
        f = math.sqrt(-2.0 * math.log(r) / r)
        self.gaussstored = v1 * f
        self.gaussflag = 1
        return v2 * f

    def gamdev(self, k):
        # Gamma deviate of integer order k, unit scale; 0 for k <= 0.
        if k <= 0:
            return 0.0
        if k < 6:
            x = 1.0
            for _ in range(k):
                x *= self()
            return -math.log(x)
        while True:
            while True:
                v1 = 2.0 * self() - 1.0
                v2 = 2.0 * self() - 1.0
                if v1 * v1 + v2 * v2 <= 1.0:
                    break
            y = v2 / v1
            am = k - 1
            s = math.sqrt(2.0 * am + 1.0)
            x = s * y + am
            if x <= 0.0:
                continue
            e = (1.0 + y * y) * math.exp(am * math.log(x / am) - s * y)
            if self() <= e:
                return x


class MT:
    N, M = 624, 397

    def __init__(self, seed=5489):
        self.seed(seed)

    def seed(self, s):
        # init_genrand; a negative seed is taken as its 32-bit two's complement.
        self.mt = [0] * self.N
        self.mt[0] = s & 0xFFFFFFFF
        for i in range(1, self.N):
            self.mt[i] = (1812433253 * (self.mt[i - 1] ^ (self.mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
        self.i = self.N

    def u32(self):
        if self.i >= self.N:
            mt = self.mt
            for k in range(self.N):
                y = (mt[k] & 0x80000000) | (mt[(k + 1) % self.N] & 0x7FFFFFFF)
                mt[k] = mt[(k + self.M) % self.N] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.i = 0
        y = self.mt[self.i]
        self.i += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & 0xFFFFFFFF

    def random(self):
        a = self.u32() >> 5
        b = self.u32() >> 6
        return (a * 67108864.0 + b) / 9007199254740992.0

    def randint(self, n):
        # Random(n): 0..n-1, and 0 for n <= 0 (no draw then).
        if n <= 0:
            return 0
        k = int(self.random() * n)
        return k if k < n else n - 1
