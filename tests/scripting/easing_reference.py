# Reference values of the animation curves for script_animation_test.cpp: Robert Penner's easing
# equations (t current time, b start, c change, d duration) as he published them, with the
# framework's defaults (Back s = 1.70158; Elastic a = 0 -> the change, p = 0 -> 0.3 d, 0.45 d for
# InOut). Run: python3 tests/scripting/easing_reference.py
import math

def linear(t, b, c, d): return c * t / d + b

def quad_in(t, b, c, d): t /= d; return c * t * t + b
def quad_out(t, b, c, d): t /= d; return -c * t * (t - 2) + b
def quad_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t * t + b
    t -= 1; return -c / 2 * (t * (t - 2) - 1) + b

def cubic_in(t, b, c, d): t /= d; return c * t ** 3 + b
def cubic_out(t, b, c, d): t = t / d - 1; return c * (t ** 3 + 1) + b
def cubic_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 3 + b
    t -= 2; return c / 2 * (t ** 3 + 2) + b

def quart_in(t, b, c, d): t /= d; return c * t ** 4 + b
def quart_out(t, b, c, d): t = t / d - 1; return -c * (t ** 4 - 1) + b
def quart_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 4 + b
    t -= 2; return -c / 2 * (t ** 4 - 2) + b

def quint_in(t, b, c, d): t /= d; return c * t ** 5 + b
def quint_out(t, b, c, d): t = t / d - 1; return c * (t ** 5 + 1) + b
def quint_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 5 + b
    t -= 2; return c / 2 * (t ** 5 + 2) + b

def sine_in(t, b, c, d): return -c * math.cos(t / d * (math.pi / 2)) + c + b
def sine_out(t, b, c, d): return c * math.sin(t / d * (math.pi / 2)) + b
def sine_inout(t, b, c, d): return -c / 2 * (math.cos(math.pi * t / d) - 1) + b

def expo_in(t, b, c, d): return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b
def expo_out(t, b, c, d): return b + c if t == d else c * (-2 ** (-10 * t / d) + 1) + b
def expo_inout(t, b, c, d):
    if t == 0: return b
    if t == d: return b + c
    t /= d / 2
    if t < 1: return c / 2 * 2 ** (10 * (t - 1)) + b
    t -= 1; return c / 2 * (-2 ** (-10 * t) + 2) + b

def circ_in(t, b, c, d): t /= d; return -c * (math.sqrt(1 - t * t) - 1) + b
def circ_out(t, b, c, d): t = t / d - 1; return c * math.sqrt(1 - t * t) + b
def circ_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
    t -= 2; return c / 2 * (math.sqrt(1 - t * t) + 1) + b

def elastic_in(t, b, c, d, a=0, p=0):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    if not p: p = d * .3
    if not a or a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    t -= 1
    return -(a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
def elastic_out(t, b, c, d, a=0, p=0):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    if not p: p = d * .3
    if not a or a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) + c + b
def elastic_inout(t, b, c, d, a=0, p=0):
    if t == 0: return b
    t /= d / 2
    if t == 2: return b + c
    if not p: p = d * (.3 * 1.5)
    if not a or a < abs(c): a = c; s = p / 4
    else: s = p / (2 * math.pi) * math.asin(c / a)
    if t < 1:
        t -= 1
        return -.5 * (a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
    t -= 1
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) * .5 + c + b

def back_in(t, b, c, d, s=1.70158): t /= d; return c * t * t * ((s + 1) * t - s) + b
def back_out(t, b, c, d, s=1.70158): t = t / d - 1; return c * (t * t * ((s + 1) * t + s) + 1) + b
def back_inout(t, b, c, d, s=1.70158):
    t /= d / 2; s *= 1.525
    if t < 1: return c / 2 * (t * t * ((s + 1) * t - s)) + b
    t -= 2; return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b

def bounce_out(t, b, c, d):
    t /= d
    if t < 1 / 2.75: return c * (7.5625 * t * t) + b
    if t < 2 / 2.75: t -= 1.5 / 2.75; return c * (7.5625 * t * t + .75) + b
    if t < 2.5 / 2.75: t -= 2.25 / 2.75; return c * (7.5625 * t * t + .9375) + b
    t -= 2.625 / 2.75; return c * (7.5625 * t * t + .984375) + b
def bounce_in(t, b, c, d): return c - bounce_out(d - t, 0, c, d) + b
def bounce_inout(t, b, c, d):
    if t < d / 2: return bounce_in(t * 2, 0, c, d) * .5 + b
    return bounce_out(t * 2 - d, 0, c, d) * .5 + c * .5 + b

curves = [("Linear", linear, linear, linear), ("Quadratic", quad_in, quad_out, quad_inout),
          ("Cubic", cubic_in, cubic_out, cubic_inout), ("Quartic", quart_in, quart_out, quart_inout),
          ("Quintic", quint_in, quint_out, quint_inout), ("Sinusoidal", sine_in, sine_out, sine_inout),
          ("Exponential", expo_in, expo_out, expo_inout), ("Circular", circ_in, circ_out, circ_inout),
          ("Elastic", elastic_in, elastic_out, elastic_inout), ("Back", back_in, back_out, back_inout),
          ("Bounce", bounce_in, bounce_out, bounce_inout)]
# An animation of 2 s from 10 to 30 (b = 10, c = 20, d = 2), read at 0.5, 1.2 and 1.7 s.
for name, *fs in curves:
    for kind, f in zip(("In", "Out", "InOut"), fs):
        print('{"%s", "%s", {%s}},' % (name, kind, ", ".join("%.10g" % f(t, 10, 20, 2) for t in (0.5, 1.2, 1.7))))
