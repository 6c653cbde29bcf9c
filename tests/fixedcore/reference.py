"""Cases for the fixed-point core, with the results that Python's integers and fractions give.

A case is a line: operation, rounding, overflow, count, and the two operands and the result. A number is
signedness, word length, exponent, slope factor, bias, element count and the elements' bit patterns in hex.
"""

import itertools
import math
import operator
import random
from fractions import Fraction

HALF = Fraction(1, 2)
ROUNDINGS = [math.trunc, lambda v: math.floor(v + HALF), math.ceil, math.floor, math.floor,
             lambda v: math.floor(v + HALF) if v > 0 else math.ceil(v - HALF), round]
MODES = list(itertools.product(range(7), range(2)))
ARITHMETIC = {"plus": operator.add, "minus": operator.sub, "times": operator.mul}
SHIFTS = {  # of the stored integer x, its pattern p, the count n and the word length w
    "sll": lambda x, p, n, w: x << n, "srl": lambda x, p, n, w: p >> n, "sra": lambda x, p, n, w: x >> n,
    "rol": lambda x, p, n, w: p << n % w | p >> w - n % w, "ror": lambda x, p, n, w: p >> n % w | p << w - n % w}


class Type:
    def __init__(self, signed, length, exponent, slope=1.0, bias=0.0):
        self.fields = signed, length, exponent, slope, bias
        self.length, self.bias = length, Fraction(bias)
        self.step = Fraction(slope) * Fraction(2) ** exponent
        self.low = -signed << length - 1
        self.high = self.low + (1 << length) - 1

    def values(self, stored):
        return [x * self.step + self.bias for x in stored]

    def fit(self, x, saturate):
        return min(max(x, self.low), self.high) if saturate else x

    def quantize(self, value, rounding, saturate):
        return self.fit(ROUNDINGS[rounding]((value - self.bias) / self.step), saturate)

    def quotient(self, x, y, *modes):
        return self.quantize(x / y, *modes) if y else (
            self.high if x > 0 else self.low if x < 0 else self.quantize(0, *modes))

    def text(self, stored):
        patterns = ["%x" % (x % (1 << self.length)) for x in stored]
        return " ".join(map(str, [*self.fields, len(stored), *patterns]))


BIT = Type(0, 1, 0)


def cases(a, b, xs, ys, modes):
    us, vs = a.values(xs), b.values(ys)
    operands = a.text(xs) + " " + b.text(ys)

    def case(name, result, stored, mode=(3, 0), count=0):
        return f"{name} {mode[0]} {mode[1]} {count} {operands} {result.text(stored)}"

    for mode in modes:
        yield case("convert", b, [b.quantize(u, *mode) for u in us], mode)
        yield case("double", b, [b.quantize(Fraction(float(u)), *mode) for u in us], mode)
        yield case("divide", b, [b.quotient(u, v, *mode) for u, v in zip(us, vs)], mode)
        for name, work in ARITHMETIC.items():
            yield case(name, a, [a.quantize(work(u, v), *mode) for u, v in zip(us, vs)], mode)
    for name in "eq", "ne", "lt", "gt", "le", "ge":
        yield case(name, BIT, list(map(getattr(operator, name), us, vs)))
    for name in "and", "or", "xor":
        yield case(name, a, list(map(getattr(operator, f"__{name}__"), xs, ys)))
    yield case("cmp", a, [~x for x in xs])
    w = a.length
    for n in {0, 1, w // 2, w - 1, w, w + 3}:
        for name, shift in SHIFTS.items():
            yield case(name, a, [shift(x, x % (1 << w), n, w) for x in xs], count=n)
        yield case("shift", a, [a.fit(x << n, True) for x in xs], (3, 1), n)
        yield case("shift", a, [x >> n for x in xs], count=-n)
        if 1 <= n <= w:
            yield case("get", BIT, [x >> n - 1 for x in xs], count=n)
            yield case("set", a, [x | 1 << n - 1 for x in xs], count=n)


def exhaustive():
    for length, signed in itertools.product(range(1, 7), range(2)):
        a, b = Type(signed, length, -2), Type(signed, length, 0 if signed else -4)
        xs, ys = zip(*itertools.product(range(a.low, a.high + 1), repeat=2))
        yield from cases(a, b, xs, ys, MODES)


def sampled():
    rng = random.Random(1)
    lengths = [5, 16, 29, 30, 31, 32, 33, 59, 60, 61, 63, 64, 65, 123, 124, 125, 127, 128, 129, 200]

    def any_type(scaled):
        length = rng.choice(lengths)
        exponent = rng.choice([0, -1, -length // 2, -length + 1, rng.randint(-400, 400)])
        return Type(rng.randrange(2), length, exponent, *(rng.choice([(1.5, 0.0), (1.25, -3.75)]) if scaled else ()))

    def draw(t):
        edges = [t.low, t.high, t.low, t.high, 0, 1]
        rng.shuffle(edges)
        return edges + [rng.randint(t.low, t.high) >> rng.choice([0, rng.randrange(t.length)]) for _ in range(10)]

    for i in range(280):
        a = any_type(i % 9 == 0)
        b = a if i % 5 == 0 else any_type(i % 11 == 0)
        yield from cases(a, b, draw(a), draw(b), [MODES[i % 14], rng.choice(MODES)])
