#!/usr/bin/env python3
"""desktopframes.py SETUP SAMPLES: reads screen-sampler.py's output, lined up with bench_tour's
steps, and prints for each step the frames in which the screen showed something that was neither
the screen before the step nor the screen after it.

A step's screens are the frame on show when its click came (the old screen), the frame on show
when the next step began (the new screen), and the frame on show when a box of the step was
answered (the box over its screen). A sampled point that matches none of them at that place is a
point of a foreign frame: the desktop's colour there (the desktop through a change of screen),
black (a window shown before it was drawn), a colour between the old and the new one (a
compositor's cross-fade), or anything else. A frame with one foreign point counts whole.
Learner selection is a small window by design: around it, a screen with no window at all is
counted as well ("desktop alone")."""
import sys

setup, path = sys.argv[1], sys.argv[2]
events = []   # (ms, kind, payload)
for line in open(path, errors="replace"):
    if line.startswith("#"):
        continue
    parts = line.rstrip("\n").split(" ", 2)
    if len(parts) < 2:
        continue
    ms = float(parts[0])
    if parts[1] == "@":
        events.append((ms, "step", parts[2] if len(parts) > 2 else ""))
    else:
        events.append((ms, "frame", line.split()[1:]))
frames = [(ms, colours) for ms, kind, colours in events if kind == "frame"]
if not frames:
    sys.exit("%s: no samples" % setup)
desktop = frames[0][1]
end_ms = events[-1][0]


def rgb(hex_colour):
    v = int(hex_colour, 16)
    return (v >> 16) & 255, (v >> 8) & 255, v & 255


def on_show(ms):
    """The frame on show at `ms`."""
    shown = frames[0][1]
    for at, colours in frames:
        if at > ms:
            break
        shown = colours
    return shown


def between(c, a, b, slack=8):
    return all(min(x, y) - slack <= z <= max(x, y) + slack for z, x, y in zip(rgb(c), rgb(a), rgb(b)))


def is_black(c):
    return all(v <= 16 for v in rgb(c))


# The steps: each click begins one; "end" ends the last.
steps = []   # dicts: name, start, stop, answers
for ms, kind, payload in events:
    if kind != "step":
        continue
    if payload.startswith("click ") or payload == "end":
        if steps and steps[-1]["stop"] is None:
            steps[-1]["stop"] = ms
        if payload != "end":
            steps.append({"name": payload, "start": ms, "stop": None, "answers": []})
    elif payload.startswith("box ") and steps:
        steps[-1]["answers"].append(ms)
if steps and steps[-1]["stop"] is None:
    steps[-1]["stop"] = end_ms

kinds = ("desktop", "black", "fade", "other")
print("%s (desktop sampled as %s...):" % (setup, " ".join(desktop[:3])))
print("  %-18s %-14s %-14s %-14s %-14s %-14s %-14s" % (
    "step", "neither", "desktop", "black", "fade", "other", "desktop alone"))
totals = {k: [0, 0.0] for k in ("neither",) + kinds + ("bare",)}
for s in steps:
    old = on_show(s["start"] - 0.5)
    new = on_show(s["stop"] - 0.5)
    known = [old, new] + [on_show(a - 0.5) for a in s["answers"]]
    counts = {k: [0, 0.0] for k in ("neither",) + kinds + ("bare",)}
    inside = [(i, ms) for i, (ms, _) in enumerate(frames) if s["start"] <= ms < s["stop"]]
    for i, ms in inside:
        colours = frames[i][1]
        lasts = (frames[i + 1][0] if i + 1 < len(frames) else s["stop"]) - ms
        found = set()
        for p, c in enumerate(colours):
            if any(c == k[p] for k in known):
                continue
            if c == desktop[p]:
                found.add("desktop")
            elif is_black(c):
                found.add("black")
            elif between(c, old[p], new[p]):
                found.add("fade")
            else:
                found.add("other")
        if found:
            counts["neither"][0] += 1
            counts["neither"][1] += lasts
        for k in found:
            counts[k][0] += 1
            counts[k][1] += lasts
        if sum(1 for a, b in zip(colours, desktop) if a == b) >= len(desktop) - 1:
            counts["bare"][0] += 1
            counts["bare"][1] += lasts
    for k, (n, t) in counts.items():
        totals[k][0] += n
        totals[k][1] += t
    print("  %-18s %s" % (s["name"][:18], " ".join(
        "%3d %6.0f ms " % tuple(counts[k]) for k in ("neither",) + kinds + ("bare",))))
print("  %-18s %s" % ("total", " ".join(
    "%3d %6.0f ms " % tuple(totals[k]) for k in ("neither",) + kinds + ("bare",))))
print("  (frames, and how long they were on show)")
