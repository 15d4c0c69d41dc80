#!/usr/bin/env python3
"""The kill trials' helper: writes the play scripts, samples the store while
the game runs, and judges the store after the kill and after the restart.

  kill_check.py script SEED FILE          a random play script
  kill_check.py poll DIR LOG              appends what the store holds, until killed
  kill_check.py killed DIR LOG OUT.json   judges a copy of the killed store
  kill_check.py restarted DIR KILLED.json judges the store after the restart
Each judging command prints one JSON line and exits 0 when nothing is wrong.
"""
import hashlib
import json
import os
import random
import sqlite3
import sys
import time

GAME = "_SOLITAIRE_GAME_DATA_2"
STATS = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2"
CHALLENGE = "_SOLITAIRE_CHALLENGEDATA_FILE_NAME_2"
NONE = 52


def write_script(seed, path):
    rng = random.Random(seed)
    lines = ["wait 2.5"]
    for _ in range(400):
        r = rng.random()
        if r < 0.30:
            lines.append("tap Stack_5")
        elif r < 0.55:
            lines.append("tap Poker_%d" % rng.randrange(52))
        elif r < 0.75:
            lines.append("drag Poker_%d to Stack_%d" % (rng.randrange(52), rng.randrange(13)))
        elif r < 0.85:
            lines.append("tap revoke_Button")
        elif r < 0.90:
            lines += ["tap new_button", "wait 1", "tap Random_Game_Btn", "wait 3"]
        elif r < 0.95:
            lines += ["pause", "wait %.2f" % rng.uniform(0.05, 0.5), "resume"]
        lines.append("wait %.2f" % rng.uniform(0.05, 0.4))
    lines.append("quit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def open_store(folder, readonly):
    path = os.path.join(folder, "prefs.sqlite3")
    if not os.path.exists(path):
        return None
    mode = "ro" if readonly else "rw"
    db = sqlite3.connect("file:%s?mode=%s" % (path, mode), uri=True, timeout=2)
    return db


def read_records(db):
    # A kill during the store's first start can leave a sound file with no table yet.
    if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
        return {}
    rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    return {k: rows.get(k) for k in (GAME, STATS, CHALLENGE)}


def table_problem(lst):
    """None when the saved table is a consistent deal of 52 cards."""
    if not isinstance(lst, list) or len(lst) != 65:
        return "table has %s entries" % (len(lst) if isinstance(lst, list) else "no")
    cards = sorted(e.get("poker_index") for e in lst[:52])
    if cards != list(range(52)):
        return "cards are not 52 distinct indexes"
    seen = [False] * 52
    for stack in range(13):
        parent, at = NONE, lst[52 + stack].get("poker_child_index")
        while at != NONE:
            if not isinstance(at, int) or not 0 <= at < 52:
                return "stack %d links to %r" % (stack, at)
            if seen[at]:
                return "card slot %d on two stacks or in a loop" % at
            seen[at] = True
            e = lst[at]
            if e.get("poker_current_index") != stack or e.get("poker_parent_index") != parent:
                return "card slot %d disagrees with its stack %d" % (at, stack)
            parent, at = at, e.get("poker_child_index")
    if not all(seen):
        return "%d cards on no stack" % seen.count(False)
    return None


def summary(records):
    """What a sample or a judged store says, in comparable figures."""
    out = {"problems": []}
    game = records.get(GAME)
    if game is None:
        out["game"] = None
    else:
        try:
            g = json.loads(game)
        except ValueError as e:
            out["problems"].append("game record does not parse: %s" % e)
            g = None
        if g is not None:
            lst = g.get("poker_index_list", [])
            problem = table_problem(lst) if lst else None
            if problem:
                out["problems"].append(problem)
            # A deal is known by which card lies in which slot: moves never change it.
            deal = hashlib.sha1(json.dumps([e.get("poker_index") for e in lst]).encode()).hexdigest()[:12] if lst else None
            table = hashlib.sha1(json.dumps(lst, sort_keys=True).encode()).hexdigest()[:12]
            out["game"] = {"deal": deal, "step": g.get("gameStepNumber", 0),
                           "history": len(g.get("recordStep", [])), "table": table,
                           "won_count": g.get("WinCount", 0), "play_count": g.get("PlayCount", 0)}
    stats = records.get(STATS)
    if stats is not None:
        try:
            s = json.loads(stats)
            out["stats"] = {group + "." + k: v for group in ("_OneCardStats", "_ThreeCardStats", "_VegasModeStats")
                            for k, v in s.get(group, {}).items() if k in ("GameCount", "VictoryGameCount")}
        except ValueError as e:
            out["problems"].append("statistics record does not parse: %s" % e)
    ch = records.get(CHALLENGE)
    if ch is not None:
        try:
            c = json.loads(ch)
            out["won_days"] = sorted(d.get("datetime") for d in c.get("challengeDay_list", []) if d.get("solved_Level", 0) > 0)
        except ValueError as e:
            out["problems"].append("challenge record does not parse: %s" % e)
    return out


def poll(folder, log):
    last = None
    with open(log, "a") as f:
        while True:
            try:
                db = open_store(folder, True)
                if db is not None:
                    s = summary(read_records(db))
                    db.close()
                    key = json.dumps(s, sort_keys=True)
                    if key != last:
                        f.write(key + "\n")
                        f.flush()
                        last = key
            except sqlite3.Error:
                pass
            time.sleep(0.01)


def not_behind(now, before):
    """Problems when the statistics or the won days of `now` are below `before`."""
    out = []
    for k, v in (before.get("stats") or {}).items():
        if (now.get("stats") or {}).get(k, 0) < v:
            out.append("statistics %s went back from %s to %s" % (k, v, (now.get("stats") or {}).get(k, 0)))
    lost_days = set(before.get("won_days") or []) - set(now.get("won_days") or [])
    if lost_days:
        out.append("won days lost: %s" % sorted(lost_days))
    return out


def judge_store(folder):
    try:
        db = open_store(folder, False)
        if db is None:
            return None, "no store"
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            return None, "integrity_check: %s" % check
        s = summary(read_records(db))
        db.close()
        return s, None
    except sqlite3.Error as e:
        return None, "store does not open: %s" % e


def killed(folder, log, out_path):
    samples = []
    if os.path.exists(log):
        with open(log) as f:
            samples = [json.loads(l) for l in f if l.strip()]
    samples = [s for s in samples if s.get("game")]
    result = {"samples": len(samples), "corrupt": False, "loss": 0, "problems": []}
    s, err = judge_store(folder)
    if err == "no store" and not samples and not os.path.exists(os.path.join(folder, "prefs.sqlite3-journal")):
        # Killed before the game first opened its store (a loaded machine can take
        # longer than the shortest kill): nothing was saved, so nothing was lost.
        result["before_store"] = True
    elif err:
        result["corrupt"] = True
        result["problems"].append(err)
    else:
        result["problems"] += s["problems"]
        result["killed"] = s
        if samples:
            last = samples[-1]
            result["problems"] += not_behind(s, last)
            g, lg = s.get("game"), last["game"]
            deals = []
            for x in samples:
                if not deals or deals[-1] != x["game"]["deal"]:
                    deals.append(x["game"]["deal"])
            if g is None:
                result["loss"] = 1
                result["problems"].append("game record gone")
            elif g["deal"] == lg["deal"]:
                if g["step"] < lg["step"]:
                    result["loss"] = lg["step"] - g["step"]
                    result["problems"].append("game went back from step %d to %d" % (lg["step"], g["step"]))
            elif g["deal"] in deals:
                result["loss"] = 1 + lg["step"]
                result["problems"].append("an older game came back (deal %s)" % g["deal"])
    with open(out_path, "w") as f:
        json.dump(result, f)
    print(json.dumps(result))
    return 0 if not result["problems"] else 1


def restarted(folder, killed_path):
    with open(killed_path) as f:
        k = json.load(f)
    result = {"corrupt": False, "problems": []}
    s, err = judge_store(folder)
    if err:
        result["corrupt"] = True
        result["problems"].append(err)
    else:
        result["problems"] += s["problems"]
        before = k.get("killed")
        if before:
            result["problems"] += not_behind(s, before)
            g, kg = s.get("game"), before.get("game")
            if kg and kg["deal"] and not before["problems"]:
                if g is None or g["deal"] != kg["deal"]:
                    result["problems"].append("the restart did not keep the killed game")
                elif g["step"] < kg["step"]:
                    result["problems"].append("the restart went back from step %d to %d" % (kg["step"], g["step"]))
    print(json.dumps(result))
    return 0 if not result["problems"] else 1


def main(argv):
    cmd = argv[1] if len(argv) > 1 else ""
    if cmd == "script" and len(argv) == 4:
        write_script(int(argv[2]), argv[3])
        return 0
    if cmd == "poll" and len(argv) == 4:
        poll(argv[2], argv[3])
        return 0
    if cmd == "killed" and len(argv) == 5:
        return killed(argv[2], argv[3], argv[4])
    if cmd == "restarted" and len(argv) == 4:
        return restarted(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
