#!/usr/bin/env python3
"""Replays how a deal's searches would share the budget, from runs of each alone.

Each search of a deal has its own visited set, so what it finds after n
positions does not depend on the others: only the budget does. Run each one
alone over the benchmark's deals with a generous node limit,

    for k in 0 1 2 3 4 5; do
      solver_bench --draw 3 --only-search $k --max-nodes 10000000 --limit 1000 \
                   --verbose > alone.$k
    done

then replay the turns the solver takes (slices of 1,000 positions doubling to
20,000, shared out by weight, a search that ends without deciding dropping
out) for any set of shares and a time limit:

    shares.py --draw 3 --limit 10 --shares 0.2,0.1,0.2,0.3,0.15,0.05 alone.*

Times come from each search's median time per position on the deals it
decided (--scale multiplies them, to ask what a faster build would do).
"""
import argparse
import collections
import re
import sys


def load(paths):
    runs = collections.defaultdict(dict)  # deal -> search -> (answer, nodes, seconds, search)
    for path in paths:
        k = int(re.search(r'(\d+)(\.[^.]*)?$', path).group(1))
        for line in open(path):
            f = line.split()
            if len(f) >= 6 and f[0] == 'deal':
                runs[int(f[1])][k] = (f[2], int(f[3]), float(f[4]), int(f[5]))
    return runs


def replay(alone, shares, relaxed, seconds_per_node, limit):
    ends = {}
    for k, (answer, nodes, _, search) in alone.items():
        if answer == 'won':
            ends[k] = (nodes, None if k in relaxed else 'won')
        elif answer == 'lost':
            ends[k] = (nodes, 'lost')
        elif search == k:
            ends[k] = (nodes, None)  # ended without deciding
    active = [k for k in sorted(alone) if shares[k] > 0]
    used = dict.fromkeys(active, 0)
    spent = 0.0
    piece = 1000
    while True:
        total = sum(shares[k] for k in active)
        for k in list(active):
            budget = int(piece * shares[k] / total) + 1
            if k in ends and ends[k][0] <= used[k] + budget:
                spent += (ends[k][0] - used[k]) * seconds_per_node[k]
                if ends[k][1]:
                    return ends[k][1], spent
                active.remove(k)
            else:
                used[k] += budget
                spent += budget * seconds_per_node[k]
        piece = min(piece * 2, 20000)
        if spent >= limit or not active:
            return 'unknown', limit


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('--draw', type=int, choices=(1, 3), required=True)
    p.add_argument('--limit', type=float, default=10.0)
    p.add_argument('--shares', required=True, help='one weight per search, in the solver\'s order')
    p.add_argument('--scale', type=float, default=1.0)
    p.add_argument('runs', nargs='+')
    a = p.parse_args()
    shares = [float(x) for x in a.shares.split(',')]
    runs = load(a.runs)
    relaxed = {4} if a.draw == 3 else set()  # the draw-one search's wins count for nothing
    seconds_per_node = {}
    for k in range(len(shares)):
        rates = sorted(r[k][2] / r[k][1] for r in runs.values()
                       if k in r and r[k][0] in ('won', 'lost') and r[k][1] > 200000)
        seconds_per_node[k] = (rates[len(rates) // 2] if rates else 1e-6) * a.scale
    counts = collections.Counter()
    times = []
    for deal in sorted(runs):
        alone = runs[deal]
        if len(alone) < len(shares):
            print(f'deal {deal}: not every search was run', file=sys.stderr)
            continue
        answer, t = replay(alone, shares, relaxed, seconds_per_node, a.limit)
        counts[answer] += 1
        times.append(t)
    n = len(times)
    if n == 0:
        sys.exit('no deal has a run of every search')
    times.sort()
    print(f"won {counts['won']}  lost {counts['lost']}  unknown {counts['unknown']}  "
          f"decided {100.0 * (counts['won'] + counts['lost']) / n:.1f}%  "
          f"median {1000 * times[n // 2]:.2f} ms  mean {sum(times) / n:.3f} s")


if __name__ == '__main__':
    main()
