#!/usr/bin/env python3
"""desktopframes.py SETUP SAMPLES: reads screen-sampler.py's output, lined up with bench_tour's
steps, and prints for each step how long the desktop showed through. The desktop's colours are
those sampled before the program started. Between two full-screen screens, or behind a message
box over one, any sampled point of desktop is a fault ("flash"); learner selection is a small
window by design, so around it only a screen with no window at all counts ("bare")."""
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
frames = [e for e in events if e[1] == "frame"]
if not frames:
    sys.exit("%s: no samples" % setup)
desktop = frames[0][2]

# Which steps change between two full-screen windows (or put a box over one).
full_screen_steps = {"click imgmekuri", "click cmd2he", "click imgawase", "click cmd1he", "click mnusiken",
                     "click lblend"}
started = False
step = None
report = {}
order = []
for i, (ms, kind, payload) in enumerate(events):
    if kind == "step":
        if payload == "cover shown":
            started = True
        if payload == "end":
            step = None
            continue
        if payload.startswith("click") or payload == "cover shown":
            step = payload
            if step not in report:
                order.append(step)
            report.setdefault(step, {"flash_ms": 0.0, "flash_n": 0, "bare_ms": 0.0, "bare_n": 0})
        continue
    if not started or step is None:
        continue
    nxt = next((e[0] for e in events[i + 1:] if e[1] == "frame"), ms)
    same = sum(1 for a, b in zip(payload, desktop) if a == b)
    r = report[step]
    if same >= len(desktop) - 1:
        r["bare_ms"] += nxt - ms
        r["bare_n"] += 1
    if same > 0 and step in full_screen_steps:
        r["flash_ms"] += nxt - ms
        r["flash_n"] += 1

print("%s (desktop sampled as %s...):" % (setup, " ".join(desktop[:3])))
total_bare = total_flash = 0
for s in order:
    r = report[s]
    if s == "cover shown":
        continue
    total_bare += r["bare_n"]
    total_flash += r["flash_n"]
    print("  %-22s desktop alone: %3d samples %5.0f ms%s" % (
        s, r["bare_n"], r["bare_ms"],
        "   desktop through a full-screen change: %3d samples %5.0f ms" % (r["flash_n"], r["flash_ms"])
        if s in full_screen_steps else ""))
print("  total: %d samples of the desktop alone, %d of desktop through full-screen changes" % (total_bare, total_flash))
