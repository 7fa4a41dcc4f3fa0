#!/usr/bin/python3
# Prints every control of the running program that is on show, as the screen-reader view sees it:
# accessible name, then left, top, width and height on the screen, tab-separated, one per line.
# Debian's own python3 is named on purpose: pyatspi comes with it.
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        name = node.name or ""
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if name:
            print(f"{name}\t{x}\t{y}\t{w}\t{h}")
    except Exception:
        pass
    for child in node:
        walk(child, depth + 1)


program = sys.argv[1] if len(sys.argv) > 1 else "kotonohamaru"
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and program in (app.name or ""):
        for window in app:
            walk(window)
