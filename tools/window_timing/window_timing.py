#!/usr/bin/env python3
"""Start-up, memory and key-press latency of the real executable.

Runs the real game (window back end) in a virtual X server of its own with
the null sound driver, several times, and reads its swap log
(QUENHOLT_SWAP_LOG, times on the system's monotonic clock):
  start-up   from starting the process to the end of the swap of the first
             title frame (the first page handed over after a frame-limiter
             pass), and to the moment the game handed that page over; on the way, the moment the window back end exists (the
             program and its libraries loaded) and the end of the window's
             first swap (FreeGLUT, the X connection, the window and the
             software GL made and its drawing compiled: none of it the game's);
  memory     resident and peak resident set one second after the title shows
             (with --memory, split by mapping from /proc/<pid>/smaps: the
             game's own heap and pages, and each library's);
  key press  the game is played in a still room (nothing moves but the hero);
             keys go to the X server through XTest at random moments, and a
             press's latency is the time from sending it to the end of the
             first swap of a page that differs from the one shown before.
Prints each run and the medians over the runs.

With --zones N it instead plays N zone changes of each kind from where
START puts the hero, by keys held down (the hero walks all the while): the
stairs into the cave by the start and out (the curtains), and the start
screen's west edge and back (the scroll). A change is told from the swap
log: its transition hands over several pages within one pass, while play
hands over one a pass. Per change, the longest stretch between two pages
handed over (the pass that starts it, the transition's steps, the rest of
that pass and the first two passes in the zone entered), as the display gets
them: the frame limiter's wait included. Printed: median, 90th percentile,
worst, how many over a frame, the part of the change each longest fell in,
the window thread's time from hand-over to swap, the work of the pass that
starts the change as its page came behind the limiter's rhythm (the
benchmark's figure), the stretches while walking away from the changes, and
the load (/proc/loadavg) sampled at each change.

With --room NAME the key presses and the memory in play are measured in that
zone instead (a dungeon room, say, where the top layer shows), with its things
taken out so that nothing moves but the hero: its guards would end the run
and its moving things would make every page a changed one.

Usage: window_timing.py <built game folder> <built zone folder> [--runs N] [--presses N] [--memory] [--room NAME]
       window_timing.py <built game folder> <built zone folder> --zones N
"""
import argparse
import bisect
import ctypes
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STILL_ROOM = "Heart1"  # a cave with nothing that moves; the hero stands in its open floor
THINGS = range(2, 81)  # a zone's cells holding a thing (a spawn id); 0 is ground, 1 the arrival cell, above 80 terrain
QUIET_AFTER = 0.25     # seconds after a press in which its changed pages fall
# The waits for the game end as soon as what they wait for shows; this bound
# only ends a run that would hang, and a loaded machine never reaches it.
WAIT_BOUND = 120
# Zone changes played by keys from where START puts the hero, the key there and the key back:
ZONE_WAYS = {
    "stairs": ("w", "s"),  # north into the cave by the start and south out of it (the curtains)
    "doors": ("a", "d"),   # west off the start screen's edge into its neighbour and east back (the scroll)
}
# A pass that hands over this many pages holds a transition (the stairs out
# of a cave hand over 4 to 6, the curtains and scrolls 40 to 70); play hands over one a pass.
TRANSITION_PAGES = 3
WAKE_TO_PAGE = 0.001  # a page handed over this soon after a sleep's end was handed over by that wake
AROUND = 2            # passes after a change's pass that are its first passes in the zone entered
WALK_IN = 0.3         # seconds the hero walks on into the zone entered before he turns back
CHANGE_BOUND = 20     # seconds of walking without a change: the hero is stuck or has fallen
FRAME_MS = 16.7
UNLOGGED_MS = 0.2     # a wake-up this late or less is not logged (the back end's kLateWake), so not taken off
PERIOD = 1 / 60       # the frame limiter's rhythm in play
RHYTHM = 30           # walking passes before a change that show the rhythm it is measured against
PARTS = {"start": "the pass that starts it", "step": "a step of the transition",
         "commit": "the rest of that pass", "after": "the first passes in the zone"}


class X:
    """Keys through XTest on a connection of our own."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X display")

    def key(self, name, down):
        """Sends the key; returns the monotonic time the server has it by."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)
        return time.monotonic()

    def tap(self, name, hold=0.1):
        self.key(name, True)
        time.sleep(hold)
        self.key(name, False)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class SwapLog:
    def __init__(self, path):
        self.path = path

    def read(self):
        start, swaps = None, []
        try:
            with open(self.path) as log:
                for line in log:
                    f = line.split()
                    if len(f) == 2 and f[0] == "start":
                        start = float(f[1])
                    elif len(f) == 4 and f[0] not in ("key", "page"):
                        swaps.append((float(f[0]), int(f[2]), f[3] == "1", float(f[1])))
        except FileNotFoundError:
            pass
        if start is None:
            return None, []
        return start, [(start + t, p, changed, start + at) for t, p, changed, at in swaps]

    def settled(self, after, quiet=1.2, within=WAIT_BOUND, retry=None):
        """Waits until a page changed after `after` and none since for `quiet`
        seconds. `retry`, called when nothing changed for five seconds (a key
        the game never saw), gives a new `after`. False when it never settles."""
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            _, swaps = self.read()
            changed = [s for s, _, c, _ in swaps if c and s >= after]
            now = time.monotonic()
            if changed and now - changed[-1] >= quiet:
                return True
            if not changed and retry and now - after >= 5:
                after = retry()
            time.sleep(0.05)
        return False

    def wait_for(self, test, within):
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            start, swaps = self.read()
            found = next((s for s in swaps if test(s)), None)
            if found:
                return start, found
            time.sleep(0.005)
        return None, None


def prepare(game, world, into, still=True, room=None):
    """The game folder; `still` puts the still room where play begins, or
    `room` with its things taken out."""
    os.makedirs(os.path.join(into, "World"))
    shutil.copy2(os.path.join(game, "quenholt"), into)
    for folder in ("Images", "Sounds", "Music"):
        os.symlink(os.path.realpath(os.path.join(game, folder)), os.path.join(into, folder))
    # The Data a new player has, which the build makes beside its zones: a
    # player's save, controller set-up or name in the game folder would
    # change what is measured.
    shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(world)), "data"), os.path.join(into, "Data"))
    for zone in os.listdir(world):
        if zone.endswith(".qlz"):
            shutil.copy2(os.path.join(world, zone), os.path.join(into, "World"))
    start = os.path.join(into, "World", "Start32.qlz")
    if room:
        with open(os.path.join(world, room + ".qlz"), newline="") as source, open(start, "w", newline="") as out:
            out.write("".join(without_things(line) for line in source))
    elif still:
        shutil.copy2(os.path.join(world, STILL_ROOM + ".qlz"), start)


def without_things(line):
    """A line of a zone file with the things of a grid row made ground, each cell as wide as before."""
    cells = line.split()
    if len(cells) < 12 or not all(c.isdigit() for c in cells):  # not a grid row (the doors' line has 4)
        return line
    return re.sub(r"\d+", lambda m: "0".rjust(len(m[0])) if int(m[0]) in THINGS else m[0], line)


def memory(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmHWM"):
                fields[name] = int(value.split()[0]) / 1024
    return fields.get("VmRSS", 0), fields.get("VmHWM", 0)


def memory_by_mapping(pid):
    """Resident MB per mapping: a file's name, or [heap], [anon] (unnamed), [stack]...;
    and the unnamed mappings of 1 MB resident or more, each as (size, resident) in MB."""
    sizes, unnamed, name, size = {}, [], None, 0
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if not fields[0].endswith(":") or "-" in fields[0]:
                name = os.path.basename(fields[5]) if len(fields) > 5 else "[anon]"
                if name.startswith("[anon:") or name == "[anon]":
                    name = "[anon]"
                start, end = (int(a, 16) for a in fields[0].split("-"))
                size = (end - start) / 2**20
            elif fields[0] == "Rss:":
                rss = int(fields[1]) / 1024
                sizes[name] = sizes.get(name, 0) + rss
                if name == "[anon]" and rss >= 1:
                    unnamed.append((size, rss))
    return sorted(sizes.items(), key=lambda item: -item[1]), sorted(unnamed, key=lambda item: -item[1])


def sky(window):
    """The window's pixel at (20, 20): the title's night sky, the menu's black."""
    shot = subprocess.run(["import", "-window", window, "-crop", "1x1+20+20", "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True).stdout
    return tuple(shot[:3])


def cpu_seconds(pid):
    """User and system CPU of the whole process, and of each thread by name."""
    tick = os.sysconf("SC_CLK_TCK")
    def read(path):
        with open(path) as f:
            text = f.read()
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        return name, (int(fields[11]) + int(fields[12])) / tick
    total = read(f"/proc/{pid}/stat")[1]
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            name, seconds = read(f"/proc/{pid}/task/{tid}/stat")
        except (FileNotFoundError, ProcessLookupError):
            continue
        threads[f"{name}/{tid}"] = seconds
    return total, threads


def cpu_share(pid, seconds):
    """The process's CPU over `seconds` as a share of one core, and its busiest threads'."""
    t0, before = time.monotonic(), cpu_seconds(pid)
    time.sleep(seconds)
    t1, after = time.monotonic(), cpu_seconds(pid)
    span = t1 - t0
    threads = {name: (after[1][name] - before[1].get(name, 0)) / span for name in after[1]}
    busiest = sorted(threads.items(), key=lambda item: -item[1])[:4]
    return (after[0] - before[0]) / span, busiest


def to_menu(x):
    """From the title to the main menu, with the window given the keys."""
    # Keys go to the focused window; there is no window manager to give it the focus.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quenholt"],
                            capture_output=True, text=True, timeout=WAIT_BOUND).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_BOUND)
    # To the menu once the start-up is done: a loaded machine may run no
    # pass while the key is down, so it is pressed again while the title
    # still shows. The menu takes no input in its first second.
    deadline = time.monotonic() + WAIT_BOUND
    while sky(window) != (0, 0, 0):
        if time.monotonic() > deadline:
            sys.exit(f"the menu did not show within {WAIT_BOUND} s")
        if sky(window) == (12, 12, 48):
            x.tap("Return")
        time.sleep(2)
    time.sleep(1.5)


def begin_play(x, log):
    """From the title to play: the menu, START, and the room held still after its curtains."""
    to_menu(x)
    # START: the curtains open on the room, which then holds still.
    def start():
        x.tap("Return")
        return time.monotonic()
    if not log.settled(start(), retry=start):
        sys.exit(f"play did not begin and hold still within {WAIT_BOUND} s")


def launch(folder, log_name="swap.log"):
    """The game started with a fresh swap log; its process, the log, and when it was spawned."""
    log = SwapLog(os.path.join(folder, log_name))
    if os.path.exists(log.path):
        os.remove(log.path)
    env = dict(os.environ, QUENHOLT_SWAP_LOG=log.path, ALSOFT_DRIVERS="null")
    spawned = time.monotonic()
    with open(os.path.join(folder, "game.txt"), "w") as out:
        game = subprocess.Popen([os.path.join(folder, "quenholt")], env=env, stdout=out, stderr=out)
    return game, log, spawned


def one_run(folder, presses, by_mapping=False, idle=0):
    game, log, spawned = launch(folder)
    x = X()
    try:
        start, title = log.wait_for(lambda s: s[1] >= 1, WAIT_BOUND)
        if not title:
            sys.exit(f"the title did not show within {WAIT_BOUND} s")
        _, swaps = log.read()
        run = {"loaded": (start - spawned) * 1000, "window": (swaps[0][0] - spawned) * 1000,
               "title": (title[0] - spawned) * 1000, "ready": (title[3] - spawned) * 1000}
        time.sleep(1.0)
        run["rss"], run["peak"] = memory(game.pid)
        if idle:
            run["idle_title"] = cpu_share(game.pid, idle)
        if by_mapping:
            run["mappings"] = memory_by_mapping(game.pid)
        begin_play(x, log)
        if idle:
            first = len(log.read()[1])
            run["idle_play"] = cpu_share(game.pid, idle)
            still = log.read()[1][first:]
            run["idle_swaps"] = (len(still), sum(1 for s in still if not s[2]))
        sent = []
        for i in range(presses):
            time.sleep(random.uniform(0.3, 0.5))  # any phase of the game's passes
            name = "a" if i % 2 == 0 else "d"  # west, east: the hero walks to and fro
            sent.append(x.key(name, True))
            time.sleep(0.08)
            x.key(name, False)
        time.sleep(0.5)
        run["rss_play"], _ = memory(game.pid)
        if by_mapping:
            run["mappings_play"] = memory_by_mapping(game.pid)
        _, swaps = log.read()
        latencies, stray = [], 0
        for t in sent:
            shown = next((s for s, _, changed, _ in swaps if s >= t and changed), None)
            if shown is not None and shown - t <= QUIET_AFTER:
                latencies.append((shown - t) * 1000)
        for s, _, changed, _ in swaps:
            if changed and sent[0] - 0.3 <= s <= sent[-1] and not any(0 <= s - t <= QUIET_AFTER for t in sent):
                stray += 1
        run["latencies"], run["missed"], run["stray"] = latencies, len(sent) - len(latencies), stray
        return run
    finally:
        x.close()
        game.terminate()
        game.wait(WAIT_BOUND)


class PageTail:
    """The swap log read as it grows (a run of changes writes tens of
    thousands of lines): each page the game gave the display as (time, pass),
    each swap as (swap time, hand-over time) and each sleep of the game's
    that the system ended late as (when it was to end, when it did), on the
    monotonic clock."""

    def __init__(self, path):
        self.path, self.offset, self.rest, self.start = path, 0, b"", None
        self.pages, self.swaps, self.per_pass, self.wakes = [], [], {}, []

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                text = self.rest + log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = text.split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            f = line.decode().split()
            if len(f) == 2 and f[0] == "start":
                self.start = float(f[1])
            elif len(f) == 4 and f[0] == "page":
                number = int(f[2])
                self.pages.append((self.start + float(f[1]), number))
                self.per_pass[number] = self.per_pass.get(number, 0) + 1
            elif len(f) == 3 and f[0] == "wake":
                self.wakes.append((self.start + float(f[1]), self.start + float(f[2])))
            elif len(f) == 4 and f[0] != "key":
                self.swaps.append((self.start + float(f[0]), self.start + float(f[1])))

    def next_change(self, after, within):
        """The pass of the first transition in a pass after `after` and the
        first passes that follow it; None when none comes within `within` s."""
        deadline = time.monotonic() + within
        found = None
        while time.monotonic() < deadline:
            self.read()
            if found is None:
                found = next((p for p, n in sorted(self.per_pass.items()) if p > after and n >= TRANSITION_PAGES), None)
            if found is not None and self.pages and self.pages[-1][1] > found + AROUND:
                return found
            time.sleep(0.02)
        return None


def loadavg():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def woken_late(tail):
    """Per page, how late the system woke the game thread from the sleep that
    ended just before the page was handed over (0 when it woke on time): a
    stretch ending in that page is that much longer through no work of the
    game's. Any sleeping process here is woken late now and then."""
    ends = [woke for _, woke in tail.wakes]
    late = []
    for t, _ in tail.pages:
        k = bisect.bisect_right(ends, t) - 1
        due, woke = tail.wakes[k] if k >= 0 else (0, -1)
        late.append(woke - due if t - woke <= WAKE_TO_PAGE else 0)
    return late


def change_figures(tail, late, opening, passes):
    """Per change, the longest stretch between two pages handed over, the part
    it fell in, the window thread's longest time from a hand-over to the swap,
    and how far the change's first page came behind the frame limiter's rhythm.

    The limiter wakes the game every 1/60 s on a fixed rhythm while the passes
    keep up, and a pass hands its page over at a fixed point of its period,
    or once its work is done when that is later; so a stretch between two
    pages is a frame plus the growth, from one pass to the next, of the work
    that runs past that point. Behind the rhythm kept by the walking passes
    before it, the change's first page comes by that much."""
    pages, figures, by_pass = tail.pages, [], {}
    for t, number in pages:
        by_pass.setdefault(number, []).append(t)
    for before, m in zip([opening] + passes, passes):
        inside = [i for i in range(1, len(pages)) if m <= pages[i][1] <= m + AROUND]
        i = max(inside, key=lambda i: pages[i][0] - pages[i - 1][0])
        last_step = max(j for j in inside if pages[j][1] == m)
        part = ("start" if pages[i - 1][1] < m else "commit" if i == last_step
                else "step" if pages[i][1] == m else "after")
        begin, end = pages[inside[0] - 1][0], pages[inside[-1]][0]
        window = max((sw - handed for sw, handed in tail.swaps if begin <= handed <= end), default=0)
        walked = [j for j in range(max(m - RHYTHM, before + AROUND + 1), m) if len(by_pass.get(j, ())) == 1]
        behind = (by_pass[m][0] - m * PERIOD - min(by_pass[j][0] - j * PERIOD for j in walked)
                  if walked else float("nan"))
        own = max(pages[j][0] - pages[j - 1][0] - late[j] for j in inside)
        figures.append((pages[i][0] - pages[i - 1][0], part, window, behind, own))
    return figures


def walking_stretches(tail, late, opening, passes):
    """The stretches between two pages while the hero walks away from any change: what a change is measured against."""
    near = {m + k for m in passes for k in range(AROUND + 1)}
    pages = tail.pages
    return [(pages[i][0] - pages[i - 1][0], late[i]) for i in range(1, len(pages))
            if opening + AROUND < pages[i][1] <= passes[-1] and pages[i][1] not in near]


# A process beside the game that only sleeps 4 ms at a time: how often and how
# late the system wakes any sleeper here, in the same minutes. On SIGTERM it
# prints its wakes, those over 1 ms late and the latest, in seconds.
SLEEPER = """
import signal, sys, time
late = []
def done(*_):
    print(len(late), sum(1 for v in late if v > 0.001), max(late, default=0), flush=True)
    sys.exit(0)
signal.signal(signal.SIGTERM, done)
while True:
    due = time.monotonic() + 0.004
    time.sleep(0.004)
    late.append(time.monotonic() - due)
"""


def sleeper_figures(sleeper):
    sleeper.terminate()
    out, _ = sleeper.communicate(timeout=WAIT_BOUND)
    n, over, worst = out.split()
    return int(n), int(over), float(worst)


def zone_changes(folder, kind, count):
    """`count` changes of one kind played by keys from where START puts the
    hero; the figures per change, the load sampled at each, the stretches
    while walking away from them and the sleeper's figures."""
    there, back = ZONE_WAYS[kind]
    for name in ("Save.qls", "Save.bad"):  # a new game each time
        if os.path.exists(os.path.join(folder, "Data", name)):
            os.remove(os.path.join(folder, "Data", name))
    game, log, _ = launch(folder, f"swap-{kind}.log")  # each kept apart for --keep
    tail = PageTail(log.path)
    x = X()
    sleeper = subprocess.Popen([sys.executable, "-c", SLEEPER], stdout=subprocess.PIPE, text=True)
    try:
        if not log.wait_for(lambda s: s[1] >= 1, WAIT_BOUND)[1]:
            sys.exit(f"the title did not show within {WAIT_BOUND} s")
        to_menu(x)
        # START: the curtains opening on the start screen are a transition too.
        x.tap("Return")
        opening = last = tail.next_change(-1, WAIT_BOUND)
        if last is None:
            sys.exit(f"play did not begin within {WAIT_BOUND} s")
        passes, loads, key = [], [], there
        x.key(key, True)
        while len(passes) < count:
            last = tail.next_change(last, CHANGE_BOUND)
            if last is None:
                print(f"{kind}: no change for {CHANGE_BOUND} s after {len(passes)} changes (the hero stuck or"
                      " fallen); the figures are of those", flush=True)
                break
            passes.append(last)
            loads.append(loadavg())
            time.sleep(WALK_IN)
            x.key(key, False)
            key = back if key == there else there
            x.key(key, True)
        x.key(key, False)
        late = woken_late(tail)
        return (change_figures(tail, late, opening, passes), loads,
                walking_stretches(tail, late, opening, passes) if passes else [], sleeper_figures(sleeper))
    finally:
        if sleeper.poll() is None:
            sleeper.kill()
        x.close()
        game.terminate()
        game.wait(WAIT_BOUND)


def percentile(values, p):
    """As the benchmark takes it: the value at the nearest rank."""
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def print_zone_changes(kind, figures, loads, walking, sleeper, seconds):
    if not figures:
        print(f"{kind}: no change made", flush=True)
        return
    ms = [f[0] * 1000 for f in figures]
    window = [f[2] * 1000 for f in figures]
    parts = {part: sum(1 for f in figures if f[1] == part) for part in PARTS}
    print(f"{kind}: {len(ms)} changes in {seconds:.0f} s at a load of {min(loads):.1f} to {max(loads):.1f}"
          f" (median {statistics.median(loads):.1f}); the longest stretch between two pages around each change:"
          f" median {percentile(ms, 0.5):.1f} ms, 90th percentile {percentile(ms, 0.9):.1f} ms, worst {max(ms):.1f} ms;"
          f" {sum(1 for v in ms if v > FRAME_MS)} over {FRAME_MS} ms, {sum(1 for v in ms if v > 20)} over 20 ms", flush=True)
    print("  the longest of each change fell in " + ", ".join(f"{PARTS[p]} {n}" for p, n in parts.items())
          + f"; the window thread, hand-over to swap, around each change: median {percentile(window, 0.5):.1f} ms,"
          f" worst {max(window):.1f} ms", flush=True)
    own = [f[4] * 1000 for f in figures]
    print(f"  by the game's own timing (each stretch less how late the system woke the game from the sleep just"
          f" before its page): median {percentile(own, 0.5):.1f} ms, 90th percentile {percentile(own, 0.9):.1f} ms,"
          f" worst {max(own):.1f} ms; {sum(1 for v in own if v > FRAME_MS)} over {FRAME_MS} ms,"
          f" {sum(1 for v in own if v > FRAME_MS + UNLOGGED_MS)} over {FRAME_MS + UNLOGGED_MS:.1f} (a frame and the"
          f" lateness of a wake-up not logged), {sum(1 for v in own if v > 20)} over 20 ms", flush=True)
    behind = [f[3] * 1000 for f in figures if f[3] == f[3]]
    if behind:
        print(f"  the pass that starts it, by how far its page came behind the frame limiter's rhythm (how much later"
              f" in its period than the earliest walking pass before it): median {percentile(behind, 0.5):.1f} ms, 90th percentile"
              f" {percentile(behind, 0.9):.1f} ms, worst {max(behind):.1f} ms; {sum(1 for v in behind if v > FRAME_MS)}"
              f" over {FRAME_MS} ms", flush=True)
    walk = [v * 1000 for v, _ in walking]
    if walk:
        own = [(v - late) * 1000 for v, late in walking]
        print(f"  walking away from the changes, {len(walk)} stretches: median {percentile(walk, 0.5):.1f} ms, 99th"
              f" percentile {percentile(walk, 0.99):.1f} ms, worst {max(walk):.1f} ms; {sum(1 for v in walk if v > FRAME_MS)}"
              f" over {FRAME_MS} ms, {sum(1 for v in walk if v > 20)} over 20 ms; by the game's own timing: 99th percentile"
              f" {percentile(own, 0.99):.1f} ms, worst {max(own):.1f} ms, {sum(1 for v in own if v > FRAME_MS)} over"
              f" {FRAME_MS} ms, {sum(1 for v in own if v > FRAME_MS + UNLOGGED_MS)} over"
              f" {FRAME_MS + UNLOGGED_MS:.1f} ms", flush=True)
    n, over, worst = sleeper
    print(f"  a process sleeping 4 ms at a time beside the game: woken over 1 ms late at {over} of its {n} wakes"
          f" ({over / max(n, 1) * 100:.1f} %), worst {worst * 1000:.1f} ms late", flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("world")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--presses", type=int, default=20)
    ap.add_argument("--keep", action="store_true", help="keep the game folder and its logs")
    ap.add_argument("--memory", action="store_true", help="the memory at the title and in play split by mapping")
    ap.add_argument("--idle", type=float, default=0, metavar="SECONDS",
                    help="CPU while standing still that long at the title and in play")
    ap.add_argument("--room", metavar="NAME", help="play in this zone (its things taken out) instead of the still cave")
    ap.add_argument("--zones", type=int, default=0, metavar="N",
                    help="instead: N stairs and N door changes played by keys, the longest pass around each")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="quenholt-timing.")
    xvfb = None
    try:
        folder = os.path.join(work, "game")
        prepare(a.game, a.world, folder, still=not a.zones, room=None if a.zones else a.room)
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24"],
                                pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        os.environ["DISPLAY"] = ":" + os.read(read_fd, 16).decode().split()[0]
        if a.zones:
            made = []
            for kind in ZONE_WAYS:
                began = time.monotonic()
                figures, loads, walking, sleeper = zone_changes(folder, kind, a.zones)
                print_zone_changes(kind, figures, loads, walking, sleeper, time.monotonic() - began)
                made.append(len(figures))
            return 0 if min(made) == a.zones else 1
        runs = []
        for i in range(a.runs):
            r = one_run(folder, a.presses, a.memory, a.idle)
            ms = r["latencies"] or [float("nan")]
            print(f"run {i + 1}: loaded {r['loaded']:5.0f} ms, window shown {r['window']:5.0f} ms, title {r['title']:5.0f} ms (handed over {r['ready']:5.0f}), "
                  f"RSS {r['rss']:5.1f} MB (peak {r['peak']:5.1f}); key to frame mean {statistics.mean(ms):5.1f} "
                  f"median {statistics.median(ms):5.1f} worst {max(ms):5.1f} ms over {len(ms)} presses"
                  f" (missed {r['missed']}, stray changes {r['stray']})", flush=True)
            if a.idle:
                for where in ("title", "play"):
                    share, busiest = r["idle_" + where]
                    print(f"  standing still {a.idle:.0f} s at the {where}: CPU {share * 100:.1f} % of a core (threads: "
                          + ", ".join(f"{n} {v * 100:.1f}" for n, v in busiest) + ")", flush=True)
                print(f"  swaps while standing in play: {r['idle_swaps'][0]}, of them showing an unchanged page:"
                      f" {r['idle_swaps'][1]}", flush=True)
            print(f"  RSS in play after the presses {r['rss_play']:5.1f} MB", flush=True)
            if a.memory:
                for where, key in (("at the title", "mappings"), ("in play", "mappings_play")):
                    named, unnamed = r[key]
                    shown = [f"{name} {mb:.1f}" for name, mb in named if mb >= 0.5]
                    print(f"  resident MB by mapping {where}:", ", ".join(shown), flush=True)
                    print(f"    unnamed mappings of 1 MB resident or more (size/resident):",
                          ", ".join(f"{size:.1f}/{rss:.1f}" for size, rss in unnamed), flush=True)
            runs.append(r)
        med = lambda key: statistics.median(r[key] for r in runs)
        every = [ms for r in runs for ms in r["latencies"]]
        every = every or [float("nan")]
        print(f"median of {len(runs)} runs: program loaded {med('loaded'):.0f} ms, window's first swap"
              f" {med('window'):.0f} ms, first title frame {med('title'):.0f} ms (handed over at {med('ready'):.0f} ms),"
              f" RSS at the title {med('rss'):.1f} MB (peak {med('peak'):.1f} MB);"
              f" key to frame: mean {med_mean(runs):.1f} ms (median of the runs' means),"
              f" worst {max(every):.1f} ms of {len(every)} presses")
        return 1 if any(r["stray"] or r["missed"] for r in runs) else 0
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait(WAIT_BOUND)
        if a.keep:
            print("kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def med_mean(runs):
    means = [statistics.mean(r["latencies"]) for r in runs if r["latencies"]]
    return statistics.median(means) if means else float("nan")


if __name__ == "__main__":
    sys.exit(main())
