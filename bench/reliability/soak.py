#!/usr/bin/env python3
"""The robot soak: whole games through the script driver, played by `play`
(a random legal action) with undo, hints, new games of every kind, popups,
layout changes and pauses between the moves.

  soak.py GAMES [--workers W] [--per-process N] [--minutes M] [--seed S] [--game PATH] [--keep DIR]

Each worker plays its share of the games in its own data folder, N games per
game process (each quits, so LeakSanitizer judges it, and the next starts on
the store it left). A process's resident size is sampled with the games its
store has counted. --minutes stops starting processes after that long (the
figures say how many games were played). A process whose resident size
passes --memory-limit MB (default 4096) has every thread's stack written to
runawayN.txt in its worker's folder (with gdb, when installed) and is killed.
A stuck table leaves stuck.png and stuck.json there. Prints the figures and
exits non-zero on a crash, a leak, a stuck table, a runaway or a script that
broke.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

STATS = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2"
GROUPS = {"_OneCardStats": "draw one", "_ThreeCardStats": "draw three", "_VegasModeStats": "Vegas"}
KINDS = ["random", "winnable", "vegas", "replay", "daily"]
# Portrait and landscape of a tablet and of a phone: the table turns between them.
SIZES = [(768, 1024), (1024, 768), (720, 1280), (1280, 720)]


def new_game(rng, kind):
    out = ["wait 1.5"]
    # `play` closes what a finished game left open (the win popup, a won day's calendar).
    out += ["play %d" % rng.randrange(1 << 30), "play %d" % rng.randrange(1 << 30)]
    out += ["try tap new_button", "wait 0.6"]
    if kind == "daily":
        out += ["try tap Challenge_Game_Btn", "wait 0.8", "try tap Start_Game_Button"]
    else:
        button = {"random": "Random_Game_Btn", "winnable": "winningGame_Btn", "vegas": "Vegas_Game_Btn",
                  "replay": "restartGame_Btn"}[kind]
        out.append("try tap " + button)
    out.append("wait 3")
    return out


def popup(rng):
    r = rng.randrange(5)
    if r == 0:
        return ["try tap set_button", "wait 0.6", "try tap Close_Button", "wait 0.6"]
    if r == 1:
        return ["try tap set_button", "wait 0.6", "try tap Statistics_Button", "wait 0.6",
                "try tap %s" % rng.choice(["One_Card_Button", "Three_Card_Button", "Vegas_Button"]), "wait 0.2",
                "try tap Close_Btn", "wait 0.6", "try tap Close_Button", "wait 0.6"]
    if r == 2:
        return ["try tap new_button", "wait 0.6", "try tap Exit", "wait 0.6"]
    if r == 3:
        return ["try tap theme_button", "wait 0.8", "try tap left_button", "wait 0.3", "key back", "wait 0.6"]
    # The draw-three switch; in a Vegas game with moves it asks first.
    return ["try tap set_button", "wait 0.6", "try tap Three_Poker_Button", "wait 0.6",
            "try tap %s" % rng.choice(["Continue_Btn", "Exit_Btn"]), "wait 0.6", "try tap Close_Button", "wait 0.6"]


def write_script(seed, games, path):
    rng = random.Random(seed)
    lines = ["wait 3"]
    for _ in range(games):
        lines += new_game(rng, rng.choice(KINDS))
        for _ in range(rng.randrange(80, 200)):
            r = rng.random()
            if r < 0.86:
                lines.append("play %d" % rng.randrange(1 << 30))
            elif r < 0.91:
                lines += ["try tap revoke_Button", "wait 0.3"]
            elif r < 0.93:
                lines += ["try tap hint_button", "wait 0.8"]
            elif r < 0.955:
                lines += popup(rng)
            elif r < 0.97:
                lines += ["resize %d %d" % rng.choice(SIZES), "wait 0.3"]
            elif r < 0.98:
                lines += ["pause", "wait %.1f" % rng.uniform(0.1, 2), "resume", "wait 0.2"]
            elif r < 0.99:
                lines += ["focus lost", "wait 0.5", "focus gained", "wait 0.2"]
            else:
                lines += ["try tap magic_button", "wait 1"]
    lines += ["wait 6", "quit"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def read_stats(folder):
    path = os.path.join(folder, "prefs.sqlite3")
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=1)
        try:
            row = db.execute("SELECT value FROM prefs WHERE key = ?", (STATS,)).fetchone()
        finally:
            db.close()
        return json.loads(row[0]) if row else {}
    except (sqlite3.Error, ValueError):
        return None


def counted(stats):
    games = wins = 0
    for group in GROUPS:
        g = stats.get(group, {})
        games += g.get("GameCount", 0)
        wins += g.get("VictoryGameCount", 0)
    return games, wins


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Run:
    """One game process playing `games` games in a row on a worker's folder."""

    def __init__(self, worker, number, games, game):
        self.worker, self.number, self.games = worker, number, games
        folder = worker.dir
        self.script = os.path.join(folder, "soak%d.txt" % number)
        write_script(worker.seed * 1000 + number, games, self.script)
        self.log = os.path.join(folder, "run%d.log" % number)
        self.samples = []  # (games counted in this run, rss kB)
        self.peak = 0
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        if os.path.exists(supp) and "suppressions" not in env.get("LSAN_OPTIONS", ""):
            env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % supp
        self.counted_before = counted(read_stats(worker.data) or {})[0]
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen([game, "--headless", "--size", "768x1024", "--data-dir", worker.data,
                                          "--script", self.script], stdout=log, stderr=subprocess.STDOUT, env=env,
                                         cwd=folder)
        self.runaway = None

    def stop_runaway(self, limit_kb):
        """Past the limit: the stacks of every thread, then a kill."""
        if self.runaway or self.peak < limit_kb:
            return
        self.runaway = os.path.join(self.worker.dir, "runaway%d.txt" % self.number)
        with open(self.runaway, "w") as out:
            out.write("resident %d MB\n" % (self.peak // 1024))
            out.flush()
            if shutil.which("gdb"):
                try:
                    subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "thread apply all bt 30"],
                                   stdout=out, stderr=subprocess.STDOUT, timeout=120)
                except subprocess.TimeoutExpired:
                    out.write("gdb took too long\n")
        self.proc.kill()

    def sample(self):
        kb = rss_kb(self.proc.pid)
        if kb is None:
            return
        self.peak = max(self.peak, kb)
        stats = read_stats(self.worker.data)
        if stats is not None:
            self.samples.append((counted(stats)[0] - self.counted_before, kb))

    def verdict(self):
        rc = self.proc.wait()
        with open(self.log, errors="replace") as f:
            text = f.read()
        v = {
            "rc": rc, "leak": "LeakSanitizer" in text,
            "crash": "AddressSanitizer" in text or "runtime error:" in text or rc < 0 or rc in (1, 134),
            "stuck": "stuck:" in text,
            "runaway": self.runaway,
            "script": [l for l in text.splitlines() if ".txt:" in l and "stuck:" not in l][:3],
            "log": text[-4000:],
        }
        if self.runaway:
            v["crash"] = False
        v["bad"] = v["leak"] or v["crash"] or v["stuck"] or bool(v["script"]) or rc != 0 or bool(self.runaway)
        if not v["bad"]:
            os.remove(self.log)
        return v


class Worker:
    def __init__(self, index, games, seed, root):
        self.index, self.games, self.seed = index, games, seed
        self.dir = os.path.join(root, "w%d" % index)
        self.data = os.path.join(self.dir, "data")
        os.makedirs(self.data)
        self.runs, self.verdicts = [], []
        self.current = None
        self.dealt = 0

    def play(self, game, per_process, deadline):
        number = 0
        while self.dealt < self.games and time.time() < deadline:
            n = min(per_process, self.games - self.dealt)
            self.current = Run(self, number, n, game)
            v = self.current.verdict()
            self.runs.append(self.current)
            self.verdicts.append(v)
            self.dealt += n
            number += 1
            if v["bad"]:
                break


def rss_at(samples, games):
    """The resident size when the store first counted at least `games` games of the run."""
    for g, kb in samples:
        if g >= games:
            return kb
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("games", type=int)
    ap.add_argument("--workers", type=int, default=1)
    ap.add_argument("--per-process", type=int, default=200, help="games one game process plays before it quits")
    ap.add_argument("--minutes", type=float, default=0, help="start no new game process after this long")
    ap.add_argument("--seed", type=int, default=random.randrange(1 << 30))
    ap.add_argument("--game", default=os.environ.get("SOLITAIRE", "build-soak/solitaire"))
    ap.add_argument("--keep", help="keep the workers' folders here")
    ap.add_argument("--memory-limit", type=int, default=4096, help="MB of resident size that count as a runaway")
    a = ap.parse_args()
    a.game = os.path.abspath(a.game)
    if not os.access(a.game, os.X_OK):
        print("no game at %s (build it with -DSOLITAIRE_SANITIZE=ON, or set SOLITAIRE)" % a.game, file=sys.stderr)
        return 2
    root = os.path.abspath(a.keep) if a.keep else tempfile.mkdtemp(prefix="soak.")
    os.makedirs(root, exist_ok=True)
    n = max(1, min(a.workers, a.games))
    shares = [a.games // n + (1 if i < a.games % n else 0) for i in range(n)]
    workers = [Worker(i, shares[i], a.seed * 100 + i, root) for i in range(n)]
    began = time.time()
    deadline = began + a.minutes * 60 if a.minutes > 0 else float("inf")
    done = threading.Event()

    def sampler():
        while not done.is_set():
            for w in workers:
                r = w.current
                if r is not None and r.proc.poll() is None:
                    r.sample()
                    r.stop_runaway(a.memory_limit * 1024)
            done.wait(1.0)

    t = threading.Thread(target=sampler, daemon=True)
    t.start()
    threads = [threading.Thread(target=w.play, args=(a.game, a.per_process, deadline)) for w in workers]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    done.set()
    t.join()

    games = wins = 0
    by_mode = {}
    for w in workers:
        stats = read_stats(w.data) or {}
        for group, name in GROUPS.items():
            g = stats.get(group, {})
            m = by_mode.setdefault(name, [0, 0])
            m[0] += g.get("GameCount", 0)
            m[1] += g.get("VictoryGameCount", 0)
        c = counted(stats)
        games += c[0]
        wins += c[1]
    verdicts = [v for w in workers for v in w.verdicts]
    runs = [r for w in workers for r in w.runs]
    dealt = sum(w.dealt for w in workers)
    crashes = sum(v["crash"] for v in verdicts)
    leaks = sum(v["leak"] for v in verdicts)
    stuck = sum(v["stuck"] for v in verdicts)
    broken = sum(bool(v["script"]) for v in verdicts)
    runaways = sum(bool(v["runaway"]) for v in verdicts)
    print("soak: %d of %d games dealt by the robot in %d game processes over %d workers (seed %d), %.0f s" %
          (dealt, a.games, len(runs), n, a.seed, time.time() - began))
    print("  games counted by the statistics: %d, won: %d" % (games, wins))
    for name, (g, won) in by_mode.items():
        print("    %-10s %6d games, %5d won" % (name, g, won))
    print("  crashes: %d, leaks: %d, stuck: %d, memory runaways: %d, scripts that broke: %d" %
          (crashes, leaks, stuck, runaways, broken))
    print("  peak resident size: %.0f MB" % (max([r.peak for r in runs] or [0]) / 1024))
    for mark in (1, 10, 50, 100, 200, 300, 500, 1000):
        at = sorted(kb for kb in (rss_at(r.samples, mark) for r in runs) if kb)
        if at:
            print("  resident size at game %4d of a process: median %.0f MB, largest %.0f MB (%d processes)" %
                  (mark, at[len(at) // 2] / 1024, at[-1] / 1024, len(at)))
    ends = sorted(r.samples[-1][1] for r in runs if r.samples)
    if ends:
        print("  resident size at a process's last sample: median %.0f MB, largest %.0f MB" %
              (ends[len(ends) // 2] / 1024, ends[-1] / 1024))
    for w in workers:
        for r, v in zip(w.runs, w.verdicts):
            if v["bad"]:
                print("--- worker %d process %d: exit %d, folder %s" % (w.index, r.number, v["rc"], w.dir))
                if v["runaway"]:
                    print("memory runaway: stacks in %s" % v["runaway"])
                print(v["log"])
    bad = sum(v["bad"] for v in verdicts)
    if not a.keep and not bad:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
