#!/usr/bin/env python3
"""Black-box timings of the real program under a virtual X display, beside the toolkit's floor in
the same run: launch to the first frame flushed to the X server, the peak memory at start, a click
to the first frame of a game screen (first opening and repeated), and the memory after many round
trips between the cover screen and the matching game.

The preloaded hook libframehook.so timestamps on the monotonic clock each flush that sends new
drawing, each window mapped and each mouse-button release the program receives; this script reads
those stamps, so the program runs unchanged and no timer of its own is added.

    bench/frames.py [--runs N] [--trips N] [--countdown N] [--build DIR]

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


def stamps(log, what, after=0):
    try:
        with open(log) as f:
            return [int(t) for t, w in (line.split() for line in f if line.strip()) if w == what and int(t) > after]
    except FileNotFoundError:
        return []


def wait_stamp(log, what, after=0, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        s = stamps(log, what, after)
        if s:
            return s[0]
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
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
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

    def first_frame(self):
        return (wait_stamp(self.log, "frame", self.t0) - self.t0) / 1e6

    def click(self, x, y, settle=0.25):
        """Milliseconds from the button release the program received to the first frame flushed
        of the window that the click opened (a late repaint of the old window does not count)."""
        before = time.monotonic_ns()
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        release = wait_stamp(self.log, "release", before)
        shown = wait_stamp(self.log, "map", release)
        frame = wait_stamp(self.log, "frame", shown)
        time.sleep(settle)  # let the rest of the opening finish before the next step
        return (frame - release) / 1e6

    def end(self):
        self.proc.kill()
        self.proc.wait()


def summary(values):
    return statistics.median(values), min(values), max(values)


def line(label, prog, floor, unit="ms"):
    pm, pn, px = summary(prog)
    fm, fn, fx = summary(floor)
    print(f"  {label:<44} program {pm:7.1f} {unit} ({pn:.1f}–{px:.1f})   floor {fm:7.1f} {unit} ({fn:.1f}–{fx:.1f})"
          f"   ratio {pm / fm:.2f}   difference {pm - fm:+.1f} {unit}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--trips", type=int, default=200)
    ap.add_argument("--countdown", type=int, default=3, help="pages timed out for the countdown check")
    ap.add_argument("--build", default="build")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    hook = os.path.join(build, "bench", "libframehook.so")
    floor = os.path.join(build, "bench", "bench_floor")
    exe = os.path.join(build, "src", "kotonohamaru")
    for f in (hook, floor, exe):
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

        # Warm the file cache and the font cache for both.
        for argv in (program, [floor, "--stay", "--full-screen"]):
            r = launch(argv); r.first_frame(); time.sleep(0.3); r.end()

        start_p, start_f, mem_p, mem_f, settled_p, settled_f = [], [], [], [], [], []
        click_first_p, click_again_p, click_f = [], [], []
        for _ in range(a.runs):
            r = launch(program)
            start_p.append(r.first_frame())
            mem_p.append(vm(r.proc.pid, "VmHWM"))
            time.sleep(1.0)
            settled_p.append(vm(r.proc.pid, "VmHWM"))
            # Cover screen: the left picture opens the matching game; its tool panel's 表紙へ comes back.
            click_first_p.append(r.click(300, 380))
            r.click(WIDTH - 5 * MASU + int(3.5 * MASU), int(2.4 * MASU))
            click_again_p.append(r.click(300, 380))
            r.end()

            f = launch([floor, "--switch"])
            start_f.append(f.first_frame())
            mem_f.append(vm(f.proc.pid, "VmHWM"))
            time.sleep(1.0)
            settled_f.append(vm(f.proc.pid, "VmHWM"))
            click_f.append(f.click(WIDTH // 2, HEIGHT // 2))
            f.end()

        print(f"Xvfb {WIDTH}x{HEIGHT}, {a.runs} runs each, alternating; median (min–max)")
        line("launch → first frame flushed", start_p, start_f)
        line("peak memory to the first frame", mem_p, mem_f, "MiB")
        line("peak memory a second later", settled_p, settled_f, "MiB")
        line("cover click → first matching frame, first", click_first_p, click_f)
        line("cover click → first matching frame, again", click_again_p, click_f)

        if a.trips:
            r = launch(program)
            r.first_frame()
            time.sleep(0.5)
            r.click(300, 380)
            r.click(WIDTH - 5 * MASU + int(3.5 * MASU), int(2.4 * MASU))
            before = vm(r.proc.pid, "VmRSS")
            for _ in range(a.trips):
                r.click(300, 380, settle=0.05)
                r.click(WIDTH - 5 * MASU + int(3.5 * MASU), int(2.4 * MASU), settle=0.05)
            time.sleep(0.5)
            after = vm(r.proc.pid, "VmRSS")
            r.end()
            print(f"  memory after {a.trips} cover ↔ matching round trips: {after - before:+.1f} MiB "
                  f"(resident {before:.1f} → {after:.1f} MiB)")

        offsets = []
        for _ in range(a.countdown):
            r = launch(program)
            r.first_frame()
            time.sleep(0.5)
            r.click(300, 380)
            before = time.monotonic_ns()
            subprocess.run(["xdotool", "mousemove", str(5 * MASU), str(6 * MASU), "click", "1"], check=True)
            start = wait_stamp(r.log, "release", before)
            box = wait_stamp(r.log, "map", start, timeout=15)
            offsets.append((box - start) / 1e6 - 11000)
            r.end()
        if offsets:
            print(f"  countdown time-up against page start + 11 s (limit 10): "
                  + ", ".join(f"{o:+.1f}" for o in offsets) + " ms")


if __name__ == "__main__":
    main()
