#!/usr/bin/env python3
"""Black-box timings of the real program under a virtual X display, beside the toolkit's floor in
the same run: launch to the frame a user sees (the first flush of the painted window onto the
screen), the peak memory at that frame and a second later, a click to the first such frame of the
window it opens (first opening and repeated), and the memory after many round trips between the
cover screen and the matching game.

The preloaded hook libframehook.so timestamps on the monotonic clock each window mapped, each flush
of a backing store onto a mapped window and each mouse-button release the program receives; this
script reads those stamps, so the program runs unchanged and no timer of its own is added. The
launches are timed a second way as well, from the X server's side: pixelwatch reads the screen about
every millisecond until it shows the finished first screen (kept from a warm-up run), and the output
says how far the two clocks agree.

Program and floor are started alternately, each launch once the previous process has ended and its
window has left the screen, so that neither inherits the other's work.

    bench/frames.py [--pairs N] [--runs N] [--trips N] [--countdown N] [--instructions] [--build DIR]

With --instructions, both are also run once under callgrind up to their first frame on screen (the
hook ends each there): instruction counts, which a busy machine does not disturb.

The countdown check starts a matching page (10 seconds) and waits for its time-up box: the box is
due limit + 1 seconds after the grade click, and its map is compared with that.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1366, 768
MASU = 64  # 768 / 12, half to even


def records(log):
    """The hook's lines as (nanoseconds, what, window or None)."""
    try:
        with open(log) as f:
            lines = [line.split() for line in f if line.endswith("\n")]
    except FileNotFoundError:
        return []
    return [(int(p[0]), p[1], int(p[2]) if len(p) > 2 else None) for p in lines]


def stamps(log, what, after=0, window=None):
    return [t for t, w, win in records(log) if w == what and t > after and (window is None or win == window)]


def wait_stamp(log, what, after=0, timeout=20.0, window=None):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        s = stamps(log, what, after, window)
        if s:
            return s[0]
        time.sleep(0.002)
    raise TimeoutError(f"no {what} in {log}")


def wait_record(log, what, after=0, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for t, w, win in records(log):
            if w == what and t > after:
                return t, win
        time.sleep(0.002)
    raise TimeoutError(f"no {what} in {log}")


def vm(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024.0  # MiB
    return float("nan")


class Display:
    def __enter__(self):
        r, w = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.name = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()


class Run:
    """One process of the program or the floor, started with the hook."""

    def __init__(self, work, hook, argv, cwd):
        self.log = tempfile.mktemp(dir=work, suffix=".log")
        env = dict(os.environ, LD_PRELOAD=hook, FRAMEHOOK_LOG=self.log, TMPDIR=work, XDG_RUNTIME_DIR=work)
        self.t0 = time.monotonic_ns()
        self.proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window_shown(self, after):
        """Nanoseconds of the first flush onto the first window mapped after `after`: the window's
        first painted picture reaching the screen."""
        mapped, window = wait_record(self.log, "map", after)
        return wait_stamp(self.log, "flush", mapped, window=window)

    def first_frame(self):
        return (self.window_shown(self.t0) - self.t0) / 1e6

    def _press(self, x, y):
        before = time.monotonic_ns()
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        return wait_stamp(self.log, "release", before)

    def click(self, x, y, settle=0.25):
        """Milliseconds from the button release the program received to the first frame flushed
        of the window that the click opened (a late repaint of the old window does not count)."""
        release = self._press(x, y)
        frame = self.window_shown(release)
        time.sleep(settle)  # let the rest of the opening finish before the next step
        return (frame - release) / 1e6

    def repaint(self, x, y, settle=0.25):
        """Milliseconds from the button release to the next frame flushed, in the same window."""
        release = self._press(x, y)
        frame = wait_stamp(self.log, "flush", release)
        time.sleep(settle)
        return (frame - release) / 1e6

    def tap(self, x, y, opens=False, settle=0.3):
        """A click that is not timed; with `opens`, waits for the window it opens."""
        release = self._press(x, y)
        if opens:
            self.window_shown(release)
        time.sleep(settle)

    def key(self, name, opens=True, settle=0.3):
        before = time.monotonic_ns()
        subprocess.run(["xdotool", "key", name], check=True)
        if opens:
            self.window_shown(before)
        time.sleep(settle)

    def end(self):
        self.proc.kill()
        self.proc.wait()


def window_geometry(title):
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                         check=True, capture_output=True, text=True).stdout.split()[0]
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], check=True, capture_output=True,
                         text=True).stdout
    g = dict(line.split("=") for line in out.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


# Places on the screens at 1366×768, in pixels.
LEFT_PICTURE = (300, 380)        # the cover screen's squirrel: matching
RIGHT_PICTURE = (715, 380)       # the chicken: card flip
TEST_MODE = (700, 110)           # 試験モード
TOOL_BACK = (WIDTH - int(1.5 * MASU), int(2.4 * MASU))  # 表紙へ on either game's grade chooser
GRADE_1 = (5 * MASU, 6 * MASU)   # matching: １ねん at (3, 5), 4 × 2
CARDFLIP_GRADE_1 = (5 * MASU, 5 * MASU)  # card flip: １ねん at (3, 4)
SLOT_1 = (int(1.5 * MASU), int(4.5 * MASU))  # the card in the board's first slot
TEST_END = (12 * MASU + 2 * MASU, int(9.5 * MASU))  # おわり on the test screen


def open_learners_and_start(r, timed):
    """From the cover screen: 試験モード, the first learner of the list, then はじめる."""
    r.tap(*TEST_MODE, opens=True)
    x, y, w, h = window_geometry("がくしゅうするひとをえらびます")
    menu = h - 268  # the dialog's client area is 268 pixels high below its menu bar
    r.tap(x + 400 // 15, y + menu + 870 // 15)
    start = (x + 3100 // 15, y + menu + 3600 // 15)
    return r.click(*start) if timed else r.tap(*start, opens=True)


def summary(values):
    return statistics.median(values), min(values), max(values)


def line(label, prog, floor, unit="ms"):
    pm, pn, px = summary(prog)
    fm, fn, fx = summary(floor)
    print(f"  {label:<44} program {pm:7.1f} {unit} ({pn:.1f}–{px:.1f})   floor {fm:7.1f} {unit} ({fn:.1f}–{fx:.1f})"
          f"   ratio {pm / fm:.2f}   difference {pm - fm:+.1f} {unit}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pairs", type=int, default=30, help="launches of each, alternating (0: none)")
    ap.add_argument("--runs", type=int, default=15, help="runs of the click timings (0: none)")
    ap.add_argument("--trips", type=int, default=200)
    ap.add_argument("--countdown", type=int, default=3, help="pages timed out for the countdown check")
    ap.add_argument("--instructions", action="store_true", help="count instructions to the first frame too")
    ap.add_argument("--build", default="build")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    hook = os.path.join(build, "bench", "libframehook.so")
    floor = os.path.join(build, "bench", "bench_floor")
    exe = os.path.join(build, "src", "kotonohamaru")
    for f in (hook, floor, exe, os.path.join(build, "bench", "pixelwatch")):
        if not os.path.exists(f):
            sys.exit(f"missing {f}: build first")

    with tempfile.TemporaryDirectory() as work, Display() as display:
        os.chmod(work, 0o700)
        os.environ["DISPLAY"] = display.name
        folder = os.path.join(work, "program")
        os.mkdir(folder)
        srcdir = os.path.dirname(exe)
        for name in os.listdir(srcdir):
            if name == "kotonohamaru" or name.endswith((".wav", ".so")):
                shutil.copy2(os.path.join(srcdir, name), folder)
        program = [os.path.join(folder, "kotonohamaru")]

        def launch(argv):
            return Run(work, hook, argv, folder)

        # One learner for test mode, as learner selection would have written it.
        with open(os.path.join(folder, "so7siyou.dat"), "wb") as f:
            f.write(b" 1 \r\nhana\r\n")
        with open(os.path.join(folder, "hana.dat"), "wb") as f:
            f.write(b"0,10\r\n")

        figures = {}

        def note(name, value):
            figures.setdefault(name, []).append(value)

        watch = os.path.join(build, "bench", "pixelwatch")
        argv_of = {"program": program, "floor": [floor, "--switch"]}
        pictures = {kind: os.path.join(work, f"{kind}.rows") for kind in argv_of}
        # No tool tip may open under the pointer while a first screen is on show.
        subprocess.run(["xdotool", "mousemove", str(WIDTH - 1), str(HEIGHT - 1)], check=True)

        def ended(r):
            r.end()
            # The window must be gone from the screen too before the next launch.
            deadline = time.monotonic() + 10
            while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                 capture_output=True).returncode == 0 and time.monotonic() < deadline:
                time.sleep(0.01)

        # Warm the file, font and picture caches for both, and keep each one's finished first screen
        # for the pixel watch.
        for kind, argv in argv_of.items():
            for _ in range(2):
                r = launch(argv)
                r.first_frame()
                time.sleep(1.0)
                subprocess.run([watch, "capture", pictures[kind]], check=True)
                ended(r)

        def started(kind):
            """One launch, timed by the hook and by the pixels; the process is left running."""
            watcher = subprocess.Popen([watch, "wait", pictures[kind]], stdout=subprocess.PIPE, text=True,
                                       preexec_fn=lambda: os.nice(-10) if os.geteuid() == 0 else None)
            if watcher.stdout.readline().strip() != "ready":
                sys.exit("pixelwatch: the screen did not clear before a launch")
            time.sleep(0.1)
            r = launch(argv_of[kind])
            hook_ms = r.first_frame()
            before, after = (int(v) for v in watcher.stdout.readline().split())
            watcher.wait()
            note(f"{kind} start", hook_ms)
            note(f"{kind} pixels", ((before + after) / 2 - r.t0) / 1e6)
            note(f"{kind} pixel window", (after - before) / 1e6)
            note(f"{kind} clocks apart", ((before + after) / 2 - r.t0) / 1e6 - hook_ms)
            return r

        if a.instructions and not shutil.which("valgrind"):
            print("Instructions: not counted, valgrind is not installed")
        elif a.instructions:
            counts = {}
            for kind, argv in argv_of.items():
                out = os.path.join(work, f"{kind}.callgrind")
                env = dict(os.environ, LD_PRELOAD=hook, FRAMEHOOK_EXIT_AT_FLUSH="1", TMPDIR=work,
                           XDG_RUNTIME_DIR=work)
                subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + argv, cwd=folder,
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                with open(out) as f:
                    counts[kind] = next(int(l.split()[1]) for l in f if l.startswith("summary:"))
            print(f"Instructions from launch to the first screen on show: program {counts['program'] / 1e6:.1f} M, "
                  f"floor {counts['floor'] / 1e6:.1f} M, ratio {counts['program'] / counts['floor']:.2f}")
            sys.stdout.flush()

        if a.pairs:
            loads = [os.getloadavg()[0]]
            for _ in range(a.pairs):
                for kind in ("program", "floor"):
                    r = started(kind)
                    note(f"{kind} memory", vm(r.proc.pid, "VmHWM"))
                    time.sleep(1.0)
                    note(f"{kind} memory later", vm(r.proc.pid, "VmHWM"))
                    note(f"{kind} resident later", vm(r.proc.pid, "VmRSS"))
                    ended(r)
                    time.sleep(0.2)
            loads.append(os.getloadavg()[0])
            print(f"Xvfb {WIDTH}x{HEIGHT}, {a.pairs} launches each of program and floor, alternating; "
                  f"load average {loads[0]:.2f} before, {loads[1]:.2f} after; median (min–max)")
            line("launch → first screen flushed (hook)", figures["program start"], figures["floor start"])
            line("launch → first screen's pixels (screen)", figures["program pixels"], figures["floor pixels"])
            for kind in ("program", "floor"):
                hook_m = statistics.median(figures[f"{kind} start"])
                pix_m = statistics.median(figures[f"{kind} pixels"])
                apart = figures[f"{kind} clocks apart"]
                print(f"  {kind} clocks: medians {abs(pix_m - hook_m) / hook_m * 100:.1f} % apart; screen − hook per "
                      f"launch median {statistics.median(apart):+.1f} ms ({min(apart):+.1f} to {max(apart):+.1f}), "
                      f"pixel reading interval median {statistics.median(figures[f'{kind} pixel window']):.1f} ms")
            line("peak memory to the first screen", figures["program memory"], figures["floor memory"], "MiB")
            line("peak memory a second later", figures["program memory later"], figures["floor memory later"], "MiB")
            line("resident a second later", figures["program resident later"], figures["floor resident later"],
                 "MiB")
            sys.stdout.flush()

        def launched(kind):
            r = launch(argv_of[kind])
            r.first_frame()
            time.sleep(1.0)
            return r

        games = (("matching", LEFT_PICTURE, GRADE_1), ("card flip", RIGHT_PICTURE, CARDFLIP_GRADE_1))
        for _ in range(a.runs):
            time.sleep(0.2)
            for name, picture, grade in games:
                r = launched("program")
                note(f"{name} first", r.click(*picture))
                r.tap(*TOOL_BACK, opens=True)
                note(f"{name} again", r.click(*picture))
                r.tap(*grade)
                note(f"{name} card", r.repaint(*SLOT_1))
                ended(r)

            r = launched("program")
            note("test first", open_learners_and_start(r, True))
            r.tap(*TEST_END)
            r.key("Return")  # 記録を保存しますか。 Yes: the cover screen comes back
            note("test again", open_learners_and_start(r, True))
            note("test card", r.repaint(*SLOT_1))
            ended(r)

            f = launched("floor")
            note("floor switch", f.click(WIDTH // 2, HEIGHT // 2))
            note("floor switch", f.click(WIDTH // 2, HEIGHT // 2))
            note("floor card", f.repaint(96, 96))
            ended(f)

        if a.runs:
            print(f"Clicks, {a.runs} runs: a click → the first frame of the window it opens; median (min–max)")
        for name in ("matching", "card flip", "test") if a.runs else ():
            opener = "はじめる" if name == "test" else "cover"
            line(f"{opener} click → first {name} frame, first", figures[f"{name} first"], figures["floor switch"])
            line(f"{opener} click → first {name} frame, again", figures[f"{name} again"], figures["floor switch"])
            line(f"{name}: card click → its repaint", figures[f"{name} card"], figures["floor card"])

        if a.trips:
            r = launch(program)
            r.first_frame()
            time.sleep(0.5)
            r.click(*LEFT_PICTURE)
            r.click(*TOOL_BACK)
            before = vm(r.proc.pid, "VmRSS")
            for _ in range(a.trips):
                r.click(*LEFT_PICTURE, settle=0.05)
                r.click(*TOOL_BACK, settle=0.05)
            time.sleep(2.0)  # as a child reads the new screen: the program settles
            after = vm(r.proc.pid, "VmRSS")
            r.end()
            print(f"  memory after {a.trips} cover ↔ matching round trips: {after - before:+.1f} MiB "
                  f"(resident {before:.1f} → {after:.1f} MiB)")

        offsets, ticks = [], []
        for _ in range(a.countdown):
            r = launch(program)
            r.first_frame()
            time.sleep(0.5)
            r.click(*LEFT_PICTURE)
            start = r._press(*GRADE_1)
            box = wait_stamp(r.log, "map", start, timeout=15)
            offsets.append((box - start) / 1e6 - 11000)
            # Each tick repaints the seconds left: its frame is the first one after its second.
            frames = stamps(r.log, "flush", start)
            for k in range(1, 11):
                due = start + k * 1_000_000_000
                near = [f for f in frames if due - 100_000_000 <= f <= due + 500_000_000]
                if near:
                    ticks.append((near[0] - due) / 1e6)
            r.end()
        if offsets:
            print(f"  countdown time-up against page start + 11 s (limit 10): "
                  + ", ".join(f"{o:+.1f}" for o in offsets) + " ms")
            print(f"  countdown ticks' frames against their whole seconds: {len(ticks)} ticks, "
                  f"{min(ticks):+.1f} to {max(ticks):+.1f} ms, median {statistics.median(ticks):+.1f} ms")


if __name__ == "__main__":
    main()
