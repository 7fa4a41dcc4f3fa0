#!/usr/bin/python3
# Plays the running program with keys (xdotool) and checks, screen by screen, what a screen reader
# is told over AT-SPI: names, roles and states, the events of a game, and that no face-down card
# gives its face away anywhere in the tree. Exits non-zero with a message at the first fault.
# Debian's own python3 is named on purpose: pyatspi comes with it.
import subprocess
import time

import pyatspi
from gi.repository import GLib

from readerlib import KANJI, PAIRS, READINGS, app, fail, keys, nodes, shown


def shown_window():
    deadline = time.time() + 15
    while time.time() < deadline:
        a = app()
        if a is not None:
            windows = [w for w in a if w is not None and shown(w)]
            if len(windows) == 1:
                return windows[0]
        time.sleep(0.2)
    fail("no single window of the program on show")


def wait_for_window(name, limit=10):
    deadline = time.time() + limit
    while time.time() < deadline:
        a = app()
        if a is not None and any(w is not None and name in (w.name or "") and shown(w) for w in a):
            return
        time.sleep(0.1)
    fail(f"no window {name!r} came up")


def wait_until(test, what, limit=10):
    deadline = time.time() + limit
    while time.time() < deadline:
        try:
            if test():
                return
        except Exception:
            pass
        time.sleep(0.1)
    fail(f"{what} did not come")


def has(window, name, role=None, showing=True):
    for n in nodes(window):
        try:
            if n.name == name and (role is None or n.getRole() == role) and (not showing or shown(n)):
                return n
        except Exception:
            continue
    return None


def find(window, name, role=None, showing=True):
    n = has(window, name, role, showing)
    if n is not None:
        return n
    fail(f"nothing named {name!r}" + (f" as {pyatspi.Role(role)}" if role is not None else ""))


def expect_button(window, name, description=None, enabled=True):
    n = find(window, name, pyatspi.ROLE_PUSH_BUTTON)
    if description is not None and n.description != description:
        fail(f"{name}: description {n.description!r}, not {description!r}")
    if n.getState().contains(pyatspi.STATE_SENSITIVE) != enabled:
        fail(f"{name}: {'not ' if enabled else ''}marked disabled")
    return n


def board(window):
    return find(window, "カード")


def slot_names(window):
    return [c.name for c in board(window)]


def says(node, text):
    # A one-letter face is only said alone: こ is also the start of ことのは丸.
    said = [node.name or "", node.description or ""]
    return any(s == text if len(text) == 1 else text in s for s in said)


def check_no_hidden_face(window, hidden_texts):
    # Under the board nothing names a hidden face; elsewhere, nothing names a hidden reading (the
    # strip above the board shows the kanji on purpose).
    for n in nodes(board(window)):
        for text in hidden_texts:
            if says(n, text):
                fail(f"a face-down card gives away {text!r} as {n.name!r}")
    for n in nodes(window):
        for text in hidden_texts:
            if text in READINGS and says(n, text):
                fail(f"{n.name!r} ({n.getRoleName()}) gives away the hidden reading {text!r}")


def place(slot):
    return f"{chr(ord('１') + (slot - 1) // 4)}だんめ　{chr(ord('１') + (slot - 1) % 4)}ばんめ"


# ---- Events, heard while keys are played ----
heard = []


def listen(event):
    try:
        heard.append((event.type, event.source.name or "", event.source.getRoleName(), event.detail1))
    except Exception:
        pass


def play_and_listen(actions, until, limit):
    """Plays `actions` (lists of keys) one after another inside the event loop, then listens until
    `until(heard)` holds or `limit` seconds have passed since the start."""
    heard.clear()
    steps = list(actions)
    deadline = time.time() + limit

    def tick():
        if steps:
            keys(*steps.pop(0))
            return True
        if until(heard) or time.time() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, tick)
    pyatspi.Registry.start()


def heard_name(kind, test):
    return lambda events: any(t.endswith(kind) and test(name, role, d) for t, name, role, d in events)


pyatspi.Registry.registerEventListener(
    listen, "object:property-change:accessible-name", "object:property-change:accessible-value",
    "object:state-changed:showing", "object:state-changed:checked", "object:state-changed:focused")

# ---- The cover ----
cover = shown_window()
expect_button(cover, "漢字と読み仮名合わせ", "漢字と読み仮名あわせ")
expect_button(cover, "カードめくり", "カードめくりゲーム")
if not find(cover, "漢字と読み仮名合わせ", pyatspi.ROLE_PUSH_BUTTON).getState().contains(pyatspi.STATE_FOCUSED):
    fail("the left picture does not have the focus on the cover")

# ---- Card flip: every card face down, named by its place alone ----
keys("Tab", "Return")
wait_until(lambda: shown_window().name == "ことのは丸　Ver 3" and has(shown_window(), "１ねん"), "the card-flip screen")
flip = shown_window()
for i, grade in enumerate(["１ねん", "２年", "３年", "４年", "５年", "６年"]):
    expect_button(flip, grade)
keys("1")
wait_until(lambda: slot_names(flip)[0].startswith("うらむきのカード"), "the card-flip board")
names = slot_names(flip)
if len(names) != 12:
    fail(f"the board lists {len(names)} places, not 12")
for slot, name in enumerate(names, 1):
    if name != f"うらむきのカード　{place(slot)}":
        fail(f"slot {slot} reads {name!r}")
check_no_hidden_face(flip, KANJI + READINGS)
for b in board(flip):
    if b.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail(f"{b.name} is a {b.getRoleName()}, not a button")
# Turned by Enter: the card is named by its face and checked; the others keep their secret.
keys("Return")
wait_until(lambda: list(board(flip))[0].name in KANJI + READINGS, "the turned card")
first = list(board(flip))[0]
if first.name not in KANJI + READINGS:
    fail(f"the turned card reads {first.name!r}")
if not first.getState().contains(pyatspi.STATE_CHECKED):
    fail("the turned card is not checked")
check_no_hidden_face(flip, [t for t in KANJI + READINGS if t != first.name])
expect_button(flip, "つぎのもんだい", "次のページにすすむよ")
if "すごいよ" not in find(flip, "１０かいなら\nすごいよ\n１３かいでは\nまあまあ\n１５かいだと\nがんばれ").name:
    fail("the legend does not read its lines")
# Back to the cover: ほかの学年 (the fourth label after the board), then 表紙へ.
keys("Tab", "Tab", "Tab", "Tab", "Return")
wait_until(lambda: has(flip, "１ねん"), "the grade chooser")
keys("shift+Tab", "shift+Tab", "Return")

# ---- Matching: counters, the time bar, pictures and the events of a page ----
wait_until(lambda: has(shown_window(), "カードめくり", pyatspi.ROLE_PUSH_BUTTON), "the cover screen")
keys("Return")
wait_until(lambda: has(shown_window(), "漢字合わせ"), "the matching screen")
matching = shown_window()
keys("1")
wait_until(lambda: has(matching, "じかん", pyatspi.ROLE_PROGRESS_BAR) and "雨" in slot_names(matching),
           "the first matching page")
expect_button(matching, "つ　ぎ", "次のページにすすめるよ", enabled=False)
expect_button(matching, "おわり", "終わりにするよ")
bar = find(matching, "じかん", pyatspi.ROLE_PROGRESS_BAR)
slots = {n.name: i + 1 for i, n in enumerate(board(matching))}
for text in KANJI + READINGS:
    if text not in slots:
        fail(f"{text} is not a card on the board")
    if list(board(matching))[slots[text] - 1].getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail(f"{text} is not a button")

# One pair by keys: the mark starts on slot 1.
moves = []
here = 1
def walk_to(target):
    global here
    steps = []
    while (here - 1) // 4 < (target - 1) // 4: steps.append("Down"); here += 4
    while (here - 1) // 4 > (target - 1) // 4: steps.append("Up"); here -= 4
    while here < target: steps.append("Right"); here += 1
    while here > target: steps.append("Left"); here -= 1
    return steps + ["Return"]

tick_heard = heard_name("accessible-name", lambda name, role, d: name.startswith("のこり ") and name.endswith(" びょう"))
bar_heard = heard_name("accessible-value", lambda name, role, d: role == "progress bar")
pair_heard = heard_name("accessible-name", lambda name, role, d: name.startswith("あいたばしょ"))
said = lambda text: (lambda events: any(t.endswith("showing") and role == "notification" and name == text and d == 1
                                        for t, name, role, d in events))
play_and_listen([walk_to(slots["雨"]), walk_to(slots["あめ"])],
                lambda events: tick_heard(events) and pair_heard(events) and said("できた！　１かい")(events), 8)
if not tick_heard(heard):
    fail(f"no tick was heard as のこり N びょう: {heard}")
if bar_heard(heard):
    fail("the time bar still sends its value, which a reader reads out as a percentage")
if not pair_heard(heard):
    fail("the pair leaving was not heard")
if not said("雨　えらんだ")(heard):
    fail(f"choosing 雨 was not announced: {heard}")
if not said("できた！　１かい")(heard):
    fail(f"the right pair was not announced: {heard}")
# Announced without a thing to see: no notification is ever part of the window's tree.
for n in nodes(matching):
    if n.getRole() == pyatspi.ROLE_NOTIFICATION:
        fail(f"a notification {n.name!r} lies in the window's tree")
if not find(matching, "1 かい", pyatspi.ROLE_LABEL):
    fail("the tries do not read 1 かい")
if not (bar.description.startswith("のこり ") and bar.description.endswith(" びょう")):
    fail(f"the time bar reads {bar.description!r}")
empty = list(board(matching))[slots["あめ"] - 1]
if empty.name != f"あいたばしょ　{place(slots['あめ'])}":
    fail(f"the place a pair left reads {empty.name!r}")

# The rest of the page: the cleared picture is shown and heard.
rest = []
for k in KANJI[1:]:
    rest += [walk_to(slots[k]), walk_to(slots[PAIRS[k]])]
cleared_heard = heard_name("showing", lambda name, role, d: name == "できたね" and d == 1)
play_and_listen(rest, cleared_heard, 20)
if not cleared_heard(heard):
    fail("the cleared page was not heard")
find(matching, "できたね", pyatspi.ROLE_IMAGE)
expect_button(matching, "つ　ぎ", "次のページにすすめるよ", enabled=True)

# The help panel reads its lines; Escape puts it away.
keys("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return")  # つかいかた
help_panel = [n for n in nodes(matching) if "このソフトの使い方" in (n.name or "") and shown(n)]
if not help_panel or "読み終わったらここをクリックしてね。" not in help_panel[0].name:
    fail("the help panel does not read its lines")
keys("Escape")
if shown(help_panel[0]):
    fail("Escape left the help panel up")

# A page left to run out: the time-up picture, and its box.
keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return")  # やりなおす, from つかいかた
time_up_heard = heard_name("showing", lambda name, role, d: name == "ざんねん" and d == 1)
play_and_listen([], time_up_heard, 15)
if not time_up_heard(heard):
    fail("the time-up was not heard")
wait_for_window("じかんぎれ")
keys("Escape")  # the time-up box has only OK
shown_window()

# ---- Learner selection and a test page ----
keys("Tab", "Tab", "Tab", "Return")  # ほかの学年, from the board
wait_until(lambda: has(matching, "１ねん"), "the grade chooser")
keys("shift+Tab", "shift+Tab", "Return")  # 表紙へ
wait_until(lambda: has(shown_window(), "カードめくり", pyatspi.ROLE_PUSH_BUTTON), "the cover screen")
keys("Tab", "Tab", "Tab", "Return")  # 試験モード
wait_for_window("がくしゅうするひとをえらびます")
selection = shown_window()
find(selection, "学習者の名前", pyatspi.ROLE_LIST)
keys("Tab", "space")  # あたらしい名前
name_box = find(selection, "あたらしい名前の入力")
if not name_box.getState().contains(pyatspi.STATE_FOCUSED):
    fail("the name box does not have the focus in new-name mode")
subprocess.run(["xdotool", "type", "--delay", "30", "hana"], check=True)
keys("Return")
wait_until(lambda: sorted(slot_names(shown_window())) == sorted(KANJI + READINGS), "the test board")
test = shown_window()
names = slot_names(test)
if sorted(names) != sorted(KANJI + READINGS):
    fail(f"the test board reads {names}")
expect_button(test, "おわり", "終わりにするよ")
expect_button(test, "やりなおす", "今のページをやりなおせるよ", enabled=False)

print("the screen reader hears the cover, the card-flip and matching screens as they should be read")
