#!/usr/bin/env python3
"""The robot soak: whole games through the script driver, played by `play`
(a random legal action) with undo, hints, new games of every kind, popups,
layout changes and pauses between the moves.

  soak.py GAMES [--workers W] [--seed S] [--game PATH] [--keep DIR]

Each worker is one game process that plays its share of the games in a row,
so memory is followed over many games: its resident size is sampled with the
games its store has counted. Prints the figures and exits non-zero on a crash,
a leak, a stuck table or a script that broke.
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


class Worker:
    def __init__(self, index, games, seed, game, root):
        self.index, self.games, self.seed = index, games, seed
        self.dir = os.path.join(root, "w%d" % index)
        os.makedirs(os.path.join(self.dir, "data"))
        self.script = os.path.join(self.dir, "soak.txt")
        write_script(seed, games, self.script)
        self.log = os.path.join(self.dir, "run.log")
        self.samples = []  # (games counted, rss kB)
        self.peak = 0
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        if os.path.exists(supp) and "suppressions" not in env.get("LSAN_OPTIONS", ""):
            env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % supp
        self.started = time.time()
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen([game, "--headless", "--size", "768x1024", "--data-dir",
                                          os.path.join(self.dir, "data"), "--script", self.script],
                                         stdout=log, stderr=subprocess.STDOUT, env=env)

    def sample(self):
        kb = rss_kb(self.proc.pid)
        if kb is None:
            return
        self.peak = max(self.peak, kb)
        stats = read_stats(os.path.join(self.dir, "data"))
        if stats is not None:
            self.samples.append((counted(stats)[0], kb))

    def verdict(self):
        rc = self.proc.wait()
        with open(self.log, errors="replace") as f:
            text = f.read()
        stats = read_stats(os.path.join(self.dir, "data")) or {}
        return {
            "rc": rc, "seconds": time.time() - self.started,
            "leak": "LeakSanitizer" in text,
            "crash": "AddressSanitizer" in text or "runtime error:" in text or rc < 0 or rc == 134 or rc == 1,
            "stuck": "stuck:" in text,
            "script": [l for l in text.splitlines() if "soak.txt:" in l][:3],
            "stats": stats, "log": text[-4000:],
        }


def rss_at(samples, games):
    """The resident size when the store first counted at least `games` games."""
    for g, kb in samples:
        if g >= games:
            return kb
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("games", type=int)
    ap.add_argument("--workers", type=int, default=1)
    ap.add_argument("--seed", type=int, default=random.randrange(1 << 30))
    ap.add_argument("--game", default=os.environ.get("SOLITAIRE", "build-soak/solitaire"))
    ap.add_argument("--keep", help="keep the workers' folders here")
    a = ap.parse_args()
    if not os.access(a.game, os.X_OK):
        print("no game at %s (build it with -DSOLITAIRE_SANITIZE=ON, or set SOLITAIRE)" % a.game, file=sys.stderr)
        return 2
    root = a.keep or tempfile.mkdtemp(prefix="soak.")
    os.makedirs(root, exist_ok=True)
    n = max(1, min(a.workers, a.games))
    shares = [a.games // n + (1 if i < a.games % n else 0) for i in range(n)]
    workers = [Worker(i, shares[i], a.seed * 1000 + i, a.game, root) for i in range(n)]
    done = threading.Event()

    def sampler():
        while not done.is_set():
            for w in workers:
                if w.proc.poll() is None:
                    w.sample()
            done.wait(1.0)

    t = threading.Thread(target=sampler, daemon=True)
    t.start()
    verdicts = [w.verdict() for w in workers]
    done.set()
    t.join()

    games = wins = 0
    by_mode = {}
    for v in verdicts:
        for group, name in GROUPS.items():
            g = v["stats"].get(group, {})
            m = by_mode.setdefault(name, [0, 0])
            m[0] += g.get("GameCount", 0)
            m[1] += g.get("VictoryGameCount", 0)
        c = counted(v["stats"])
        games += c[0]
        wins += c[1]
    crashes = sum(v["crash"] for v in verdicts)
    leaks = sum(v["leak"] for v in verdicts)
    stuck = sum(v["stuck"] for v in verdicts)
    broken = sum(bool(v["script"]) and not v["stuck"] for v in verdicts)
    print("soak: %d games dealt by the robot over %d processes (seed %d), %.0f s" %
          (a.games, n, a.seed, max(v["seconds"] for v in verdicts)))
    print("  games counted by the statistics: %d, won: %d" % (games, wins))
    for name, (g, won) in by_mode.items():
        print("    %-10s %6d games, %5d won" % (name, g, won))
    print("  crashes: %d, leaks: %d, stuck: %d, scripts that broke: %d" % (crashes, leaks, stuck, broken))
    print("  peak resident size: %.0f MB" % (max(w.peak for w in workers) / 1024))
    marks = [m for m in (10, 100, 1000, 10000) if any(s and s[-1][0] >= m for s in (w.samples for w in workers))]
    for w in workers:
        if w.samples:
            figures = ", ".join("game %d: %.0f MB" % (m, (rss_at(w.samples, m) or 0) / 1024) for m in marks
                                if rss_at(w.samples, m))
            print("  process %d resident size: %s; at the end (game %d): %.0f MB" %
                  (w.index, figures, w.samples[-1][0], w.samples[-1][1] / 1024))
    for w, v in zip(workers, verdicts):
        if v["crash"] or v["leak"] or v["stuck"] or v["script"] or v["rc"] != 0:
            print("--- process %d: exit %d, folder %s" % (w.index, v["rc"], w.dir))
            print(v["log"])
    bad = crashes + leaks + stuck + broken + sum(v["rc"] != 0 for v in verdicts)
    if not a.keep and not bad:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
