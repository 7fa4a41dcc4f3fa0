#!/usr/bin/python3
# Plays the running program with keys while Orca runs, and checks what Orca said, read from its
# debug log (argument 1): each step's keys, then the words that must follow them. Where a step
# needs to know where a card lies (the faces of the matching game), it asks the AT-SPI tree.
# Exits non-zero with the log's words since the step at the first fault.
# Debian's own python3 is named on purpose: pyatspi comes with it.
import re
import subprocess
import sys
import time

import pyatspi

from readerlib import KANJI, PAIRS, READINGS, app, fail, nodes, shown

LOG = sys.argv[1]
FACES = KANJI + READINGS


def spoken():
    """Everything Orca has said so far, one entry per utterance."""
    try:
        with open(LOG, encoding="utf-8", errors="replace") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    return re.findall(r"SPEECH OUTPUT: '(.*?)'\s*\{", data, re.S)


class Step:
    """Words said from the moment the step began."""

    def __init__(self, what):
        self.what = what
        self.start = len(spoken())

    def said(self):
        return spoken()[self.start:]

    def expect(self, test, description, limit=15):
        deadline = time.time() + limit
        while time.time() < deadline:
            for line in self.said():
                if test(line):
                    return line
            time.sleep(0.1)
        fail(f"{self.what}: Orca did not say {description}; it said {self.said()}")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    time.sleep(0.3)


def step(what, *names):
    s = Step(what)
    if names:
        keys(*names)
    return s


def is_(text):
    return lambda line: line.strip() == text


def starts(text):
    return lambda line: line.strip().startswith(text)


# ---- The AT-SPI tree, to find cards and the focus ----

def window():
    a = app()
    windows = [w for w in a if w is not None and shown(w)] if a else []
    return windows[0] if len(windows) == 1 else None


def board():
    w = window()
    for n in nodes(w):
        if n.name == "カード" and shown(n):
            return n
    return None


def focused_name():
    w = window()
    for n in nodes(w):
        try:
            if n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRole() != pyatspi.ROLE_PANEL:
                return n.name
        except Exception:
            continue
    return None


def tab_to(name, limit=20):
    for _ in range(limit):
        if focused_name() == name:
            return
        keys("Tab")
    fail(f"Tab never reached {name!r}")


here = 1


def walk_to(target):
    global here
    steps = []
    while (here - 1) // 4 < (target - 1) // 4:
        steps.append("Down")
        here += 4
    while (here - 1) // 4 > (target - 1) // 4:
        steps.append("Up")
        here -= 4
    while here < target:
        steps.append("Right")
        here += 1
    while here > target:
        steps.append("Left")
        here -= 1
    return steps


def whole_board_read(line):
    return line.count("ばんめ") >= 2


# ---- Orca comes up after the program, and the program can be read ----
s = Step("Orca starting")
s.expect(lambda line: "Screen reader on" in line, "that it is on", 30)
time.sleep(1)
s = step("Tab on the cover", "Tab")
s.expect(is_("カードめくり push button."), "the card-flip picture as a button")

# ---- Matching: the chooser, its options and its prompt ----
s = step("opening the matching game", "shift+Tab", "Return")
s.expect(is_("漢字合わせ　学習する学年をえらんでね。 panel."), "the chooser with its prompt")
s.expect(is_("１ねん push button."), "the first grade")
s = step("the time options", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
s.expect(is_("おわり push button."), "おわり")
s.expect(is_("じかん　なし."), "the no-time option")
s = step("choosing no time", "space")
s = step("grade 1", "1")
s.expect(lambda line: line.strip() in [f"{f} push button." for f in FACES], "the card at place 1")
time.sleep(1)
for line in s.said():
    if whole_board_read(line):
        fail(f"the board was read as a whole at page start: {line!r}")
    if line.strip() == "カード panel.":
        pass  # the board named once as the place's container is fine

slots = {n.name: i + 1 for i, n in enumerate(board())}
if sorted(slots) != sorted(FACES):
    fail(f"the board reads {sorted(slots)}")

# A card chosen, a wrong pair, a right pair.
wrong = next(r for r in READINGS if r != "あめ")
s = step("choosing 雨", *walk_to(slots["雨"]), "Return")
s.expect(is_("notification 雨　えらんだ."), "that 雨 is chosen")
s = step("a wrong pair", *walk_to(slots[wrong]), "Return")
s.expect(is_("notification ちがうよ."), "ちがうよ")
time.sleep(1.5)  # the pause after a wrong pair
s = step("a right pair", *walk_to(slots["雨"]), "Return", *walk_to(slots["あめ"]), "Return")
s.expect(is_("notification できた！　２かい."), "できた！ with the tries")
s = step("J for the counters", "j")
s.expect(is_("notification じかん　なし　2 かい."), "no time and the tries")

# Focus away and back: the place alone, never the whole board.
s = step("focus away and back", "Tab", "shift+Tab")
s.expect(lambda line: line.strip().startswith("あいたばしょ　") and "push button" in line,
         "the place the pair left")
time.sleep(0.5)
for line in s.said():
    if whole_board_read(line):
        fail(f"the board was read as a whole when the focus came back: {line!r}")

# The rest of the page.
s = step("the rest of the page")
for k in KANJI[1:]:
    keys(*walk_to(slots[k]), "Return", *walk_to(slots[PAIRS[k]]), "Return")
s.expect(starts("notification できたね"), "できたね")

# A timed page: no percentages, the seconds on J, the time-up box read.
tab_to("ほかの学年")
s = step("back to the chooser", "Return")
s.expect(is_("漢字合わせ　学習する学年をえらんでね。 panel."), "the chooser again")
tab_to("10秒")
keys("space")
s = step("a timed page", "1")
s.expect(lambda line: line.strip() in [f"{f} push button." for f in FACES], "the card at place 1")
time.sleep(2)
s2 = step("J on a timed page", "j")
s2.expect(lambda line: re.fullmatch(r"notification のこり \d+ びょう\.", line.strip()) is not None, "the seconds left")
s.expect(starts("alert じかんぎれ"), "the time-up box", 20)
for line in spoken():
    if "percent" in line:
        fail(f"Orca read a percentage: {line!r}")
keys("Escape")
time.sleep(0.5)

# ---- Card flip: faces never heard before they are turned ----
tab_to("ほかの学年")
keys("Return")
time.sleep(0.5)
tab_to("表紙へ")
s = step("back to the cover", "Return")
s.expect(is_("漢字と読み仮名合わせ push button."), "the cover")
s = step("opening the card-flip game", "Tab", "Return")
s.expect(is_("カードめくり　学習する学年をえらんでね。 panel."), "the card-flip chooser with its prompt")
before = Step("card flip before any turn")
s = step("grade 1 of card flip", "1")
s.expect(is_("うらむきのカード　１だんめ　１ばんめ push button."), "the face-down card at place 1")
here = 1
s = step("turning the card at place 1", "Return")
unturned = spoken()[before.start:s.start]
turned = s.expect(lambda line: line.strip() in [f"{f} push button." for f in FACES], "the face of the turned card")
first = turned.strip()[:-len(" push button.")]
s = step("turning the card at place 2", "Right", "Return")
outcome = s.expect(lambda line: re.fullmatch(r"notification (\S+)　(できた！　\d+かい|ちがうよ)\.", line.strip()) is not None,
                   "the second face with the outcome")
second = re.fullmatch(r"notification (\S+)　.*", outcome.strip()).group(1)
if second not in FACES or second == first:
    fail(f"the second card was said as {second!r}")
# Until turned, no face was said: only places of face-down cards.
for line in unturned:
    for face in FACES:
        if line.strip() in (f"{face} push button.", f"notification {face}.") or line.strip().startswith(f"notification {face}　"):
            fail(f"the face {face!r} was said before any card was turned: {line!r}")
if not any(line.strip().startswith("うらむきのカード　１だんめ　２ばんめ") for line in s.said()):
    fail(f"moving to place 2 did not say its face-down card: {s.said()}")

print("Orca speaks the choosers with their prompts, the focused card alone, every try's outcome and the counters")
