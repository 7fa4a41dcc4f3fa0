# What the screen-reader tests share: the program's first page as the bank has it, keys at a
# child's pace, and the program's AT-SPI tree. Imported by the scripts beside it.
import subprocess
import sys
import time

import pyatspi

PROGRAM = "kotonohamaru"
# Grade 1, page 1 of the bank.
KANJI = ["雨", "休", "小", "男", "子", "女"]
READINGS = ["あめ", "やす－む", "しょう", "おとこ", "こ", "おんな"]
PAIRS = dict(zip(KANJI, READINGS))


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)
    time.sleep(0.1)  # a child's pace between keys, not a wait for the program


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and PROGRAM in (a.name or ""):
            return a
    return None


def nodes(node, depth=0):
    """Every node under `node`, shown or not."""
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from nodes(child, depth + 1)


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)
