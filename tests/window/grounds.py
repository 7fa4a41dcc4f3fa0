#!/usr/bin/env python3
"""grounds.py SHOT GAME WIDTH HEIGHT: checks that each of the six grade labels of a game's grade
chooser stands on its plain ground in a screenshot: around the label's letters (their extent in the
label's box, and an eighth of a grid unit beyond) every pixel is the text's colour, the ground's,
or a blend of the two (the letters' smoothed edges), and the ground is the one the picture keeps
for the labels: the signboard's pale panel, the stage's dark curtain. A line of the picture, grass,
a face or a card behind a label shows up as pixels of other colours or as the wrong ground. Prints
one line per label; exits 1 when a label fails, 2 when the screenshot is not the chooser yet."""
import collections, subprocess, sys

shot, game, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])

# Where the layout puts the grade labels, in grid cells: the matching game rounds height/12 half to even, the
# card-flip game truncates it; columns at 3 and 9, rows from 5 (matching) or 4 (card flip).
if game == "matching":
    cell = round(height / 12)
    text, first_row = (0, 0, 255), 5
    def right_ground(c): return min(c) > 200 and c[0] >= c[2]   # the signboard's cream panel
else:
    cell = height // 12
    text, first_row = (0, 255, 0), 4
    def right_ground(c): return max(c) < 110 and c[2] > c[0]     # the curtain's dark blue
boxes = [(col * cell, (first_row + 2 * i) * cell, 4 * cell, 2 * cell) for col in (3, 9) for i in range(3)]

raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
if len(raw) != width * height * 3:
    sys.exit("%s is not %dx%d" % (shot, width, height))


def row_colours(y, x0, x1):
    """The pixels of a row from x0 to x1 as (r, g, b) tuples, counted: a 4K screenshot has millions
    of pixels, too many to look at one by one in Python, but only a few hundred colours."""
    i = (y * width + x0) * 3
    row = raw[i:i + (x1 - x0) * 3]
    return collections.Counter(zip(row[0::3], row[1::3], row[2::3]))


def find_in_row(y, x0, x1, colour, last=False):
    """The first (or last) x in [x0, x1) whose pixel is `colour`, or None."""
    i0, i1 = (y * width + x0) * 3, (y * width + x1) * 3
    needle = bytes(colour)
    at = raw.rfind(needle, i0, i1) if last else raw.find(needle, i0, i1)
    while at >= 0 and (at - i0) % 3:
        at = raw.rfind(needle, i0, at + 2) if last else raw.find(needle, at + 1, i1)
    return None if at < 0 else (at - i0) // 3 + x0


def off_blend(p, ground):
    """How far p lies from the straight line between the ground's colour and the text's."""
    d = [t - g for t, g in zip(text, ground)]
    v = [c - g for c, g in zip(p, ground)]
    dd = sum(c * c for c in d)
    s = max(0.0, min(1.0, sum(a * b for a, b in zip(v, d)) / dd))
    return sum((vc - s * dc) ** 2 for vc, dc in zip(v, d)) ** 0.5


failed = False
text_seen = 0
def near_text(p):
    return max(abs(a - b) for a, b in zip(p, text)) < 16


for n, (bx, by, bw, bh) in enumerate(boxes, 1):
    xs, ys = [], []
    for y in range(by, by + bh):
        texty = [c for c in row_colours(y, bx, bx + bw) if near_text(c)]
        if texty:
            ys.append(y)
            xs += [find_in_row(y, bx, bx + bw, c) for c in texty]
            xs += [find_in_row(y, bx, bx + bw, c, last=True) for c in texty]
    if not ys:
        sys.exit(2)
    text_seen += len(ys)
    margin = cell // 8
    x0, x1 = max(0, min(xs) - margin), min(width, max(xs) + margin + 1)
    y0, y1 = max(0, min(ys) - margin), min(height, max(ys) + margin + 1)
    w, h = x1 - x0, y1 - y0
    pixels = collections.Counter()
    for y in range(y0, y1):
        pixels.update(row_colours(y, x0, x1))
    counts = collections.Counter()
    for p, k in pixels.items():
        counts[tuple(c // 8 for c in p)] += k
    # The ground is the commonest colour that is not the text's own.
    ranked = sorted(counts, key=counts.get, reverse=True)
    ground_q = next(q for q in ranked if max(abs(a * 8 + 4 - b) for a, b in zip(q, text)) > 24)
    group = [(p, k) for p, k in pixels.items() if tuple(c // 8 for c in p) == ground_q]
    in_group = sum(k for _, k in group)
    ground = tuple(sum(p[i] * k for p, k in group) // in_group for i in range(3))
    strays = sum(k for p, k in pixels.items() if off_blend(p, ground) > 48)
    share = strays / (w * h)
    ok = share < 0.01 and right_ground(ground)
    failed |= not ok
    print("lblgakunen(%d), letters and margin at %d,%d %dx%d: ground #%02x%02x%02x, %.1f %% neither text nor ground%s"
          % (n, x0, y0, w, h, *ground, 100 * share, "" if ok else "  <- not plain"))
if text_seen == 0:
    sys.exit(2)
sys.exit(1 if failed else 0)
