#!/usr/bin/env python3
"""Solves the benchmark's deals with solver_bench and with a peer solver
(Solvitaire) side by side and prints both figures and their ratios.

  peer_compare.py BUILD PEER_BINARY [--deals 200] [--limit 10] [--draw 1|3]
                  [--only I,J] [--before OTHER_BUILD] [--verbose]

The peer runs as `solvitaire --type klondike-deal-1|klondike --classify
--timeout MS FILE`, one process a deal (its defaults otherwise: no
streamliners, its own cache capacity); its peak memory is the largest
resident size of those processes (GNU time). Ours is one solver_bench process
for the whole set, which keeps its memory from deal to deal. --before runs
a second build's solver_bench at the same time, so that an earlier build and
this one are measured beside the peer in the same run.
"""
import argparse, json, os, re, subprocess, sys, tempfile, time

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = "SHCD"  # card index / 13, as in solver/Card.h


def card(c, up):
    s = SUITS[c // 13]
    return RANKS[c % 13] + (s if up else s.lower())


def to_json(line):
    slots = [int(x) for x in line.split(",")]
    piles = []
    for p in range(7):
        cards = [slots[51 - p * (p + 1) // 2 - d] for d in range(p + 1)]
        piles.append([card(c, d == p) for d, c in enumerate(cards)])
    stock = [card(slots[23 - order], True) for order in reversed(range(24))]
    return json.dumps({"tableau piles": piles, "stock": stock})


def run_peer(peer, draw, limit, line):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        f.write(to_json(line))
        path = f.name
    kind = "klondike-deal-1" if draw == 1 else "klondike"
    started = time.monotonic()
    p = subprocess.run(["/usr/bin/time", "-f", "MAXRSS %M", peer, "--type", kind, "--classify",
                        "--timeout", str(int(limit * 1000)), path], capture_output=True, text=True)
    seconds = time.monotonic() - started
    os.unlink(path)
    out = p.stdout
    rss = int(re.search(r"MAXRSS (\d+)", p.stderr).group(1))
    # One line a deal: "FILE, RESULT, ..." with RESULT solved, unsolvable or timed-out.
    field = out.split(",")[1].strip() if out.count(",") else ""
    answer = {"solved": "won", "unsolvable": "lost"}.get(field, "unknown")
    return answer, seconds, rss, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("peer")
    ap.add_argument("--deals", type=int, default=200)
    ap.add_argument("--limit", type=float, default=10)
    ap.add_argument("--draw", type=int, default=1)
    ap.add_argument("--seed", default="20240601")
    ap.add_argument("--only", default="")
    ap.add_argument("--before", default="")
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    bench = os.path.join(a.build, "bench/solver/solver_bench")
    numbers = [int(x) for x in a.only.split(",")] if a.only else list(range(a.deals))
    lines = subprocess.run([bench, "--print-deals", "--deals", str(max(numbers) + 1), "--seed", a.seed],
                           capture_output=True, text=True, check=True).stdout.split("\n")
    def start(binary):
        return subprocess.Popen([binary, "--verbose", "--draw", str(a.draw), "--limit", str(a.limit), "--seed", a.seed,
                                 "--only", ",".join(map(str, numbers))], stdout=subprocess.PIPE, text=True)

    def results(process):
        out = process.communicate()[0]
        rows = {}
        for m in re.finditer(r"^deal (\d+) (\w+) \d+ ([\d.]+)", out, re.M):
            rows[int(m.group(1))] = (m.group(2), float(m.group(3)))
        return rows, float(re.search(r"peak memory ([\d.]+) MiB", out).group(1))

    ours = start(bench)
    before = start(os.path.join(a.before, "bench/solver/solver_bench")) if a.before else None
    peer = {}
    for i in numbers:
        peer[i] = run_peer(a.peer, a.draw, a.limit, lines[i])
    mine, our_peak = results(ours)
    disagree = [i for i in numbers if {mine[i][0], peer[i][0]} == {"won", "lost"}]
    if a.verbose:
        for i in numbers:
            print(f"deal {i}: ours {mine[i][0]} {mine[i][1]:.3f} s  peer {peer[i][0]} {peer[i][1]:.3f} s {peer[i][2] / 1024:.0f} MiB")
    def figures(rows):
        decided = sum(1 for r in rows if r[0] != "unknown")
        mean = sum(min(r[1], a.limit) if r[0] != "unknown" else a.limit for r in rows) / len(rows)
        return 100.0 * decided / len(rows), mean
    od, om = figures([mine[i] for i in numbers])
    pd, pm = figures([peer[i][:2] for i in numbers])
    peer_peak = max(peer[i][2] for i in numbers) / 1024
    slow = [i for i in numbers if peer[i][0] != "unknown" and peer[i][1] < 0.1 and (mine[i][0] == "unknown" or mine[i][1] >= 0.1)]
    print(f"draw {a.draw}, {len(numbers)} deals, limit {a.limit:g} s")
    print(f"  decided: ours {od:.1f} %  peer {pd:.1f} %")
    print(f"  mean time (unknown = limit): ours {om:.3f} s  peer {pm:.3f} s  ratio {om / pm:.2f}")
    print(f"  peak memory per process: ours {our_peak:.0f} MiB  peer {peer_peak:.0f} MiB  ratio {our_peak / peer_peak:.2f}")
    print(f"  peer under 0.1 s, ours not: {slow}")
    print(f"  won/lost disagreements: {disagree}")
    if before:
        old, old_peak = results(before)
        bd, bm = figures([old[i] for i in numbers])
        old_slow = [i for i in numbers if peer[i][0] != "unknown" and peer[i][1] < 0.1 and (old[i][0] == "unknown" or old[i][1] >= 0.1)]
        changed = [(i, old[i][0], mine[i][0]) for i in numbers if old[i][0] != mine[i][0]]
        print(f"  before: decided {bd:.1f} %  mean {bm:.3f} s  ratio {bm / pm:.2f}  peak {old_peak:.0f} MiB  ratio {old_peak / peer_peak:.2f}")
        print(f"  before: peer under 0.1 s, ours not: {old_slow}")
        print(f"  answers changed from before: {changed}")
        disagree += [i for i in numbers if {old[i][0], peer[i][0]} == {"won", "lost"}]
    return 1 if disagree else 0


if __name__ == "__main__":
    sys.exit(main())
