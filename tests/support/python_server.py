"""The other end of python.cpp.

A request on descriptor 3 is a count of words and then the words: a command, a namespace and the command's
arguments. The reply is two words, "ok" or "error" and the answer. A word is its length and its bytes.
"""

import collections
import socket
import struct
import sys
import textwrap
import time
import traceback
from pathlib import Path

import numpy as np

sys.path.append(str(Path(__file__).parents[2] / "build/scipy"))

channel = socket.socket(fileno=3).makefile("rwb")
scopes = collections.defaultdict(lambda: {"np": np})


def read_number():
    data = channel.read(8)
    if len(data) < 8:
        raise SystemExit
    return struct.unpack("=Q", data)[0]


def reply(*words):
    for word in words:
        channel.write(struct.pack("=Q", len(word)))
        channel.write(word)
    channel.flush()


def compiled(statements):
    return compile(textwrap.dedent(statements.decode()), "<test>", "exec")


def run(scope, statements):
    exec(compiled(statements), scope)


def set_array(scope, name, dtype, shape, data):
    extents = [int(extent) for extent in shape.split()]
    scope[name.decode()] = np.frombuffer(data, dtype.decode()).reshape(extents, order="F").copy(order="F")


def set_text(scope, name, text):
    scope[name.decode()] = text.decode(errors="surrogateescape")


def get_array(scope, expression, dtype):
    return np.asarray(eval(expression, scope), dtype.decode()).tobytes(order="F")


def get_text(scope, expression):
    value = eval(expression, scope)
    return value if isinstance(value, bytes) else str(value).encode(errors="surrogateescape")


def best_of(scope, runs, statements):
    code = compiled(statements)
    times = []
    for _ in range(int(runs)):
        start = time.perf_counter()
        exec(code, scope)
        times.append(time.perf_counter() - start)
    return struct.pack("=d", 1000 * min(times))


COMMANDS = {f.__name__.encode(): f for f in (run, set_array, set_text, get_array, get_text, best_of)}
COMMANDS[b"clear"] = dict.clear

while True:
    command, scope, *arguments = [channel.read(read_number()) for _ in range(read_number())]
    try:
        answer = COMMANDS[command](scopes[scope], *arguments) or b""
    except Exception:
        reply(b"error", traceback.format_exc().encode(errors="replace"))
    else:
        reply(b"ok", answer)
