#!/bin/bash
# Solves every deal the game ships in both draw modes with the position limit
# the table maker used and prints, per mode, how many were won; lists any
# deal that was not won. Exits 1 when one was not.
#
#   bench/solver/shipped_check.sh [SOLVER_BINARY] [THREADS]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
solver=${1:-$here/build/tools/solver/solver}
threads=${2:-4}
files=(tutorial_levels.csv winning_solitaire_datas.csv daily_solitaire_datas.csv
       monthly_activitys/easy_solitaire_datas.csv monthly_activitys/normal_solitaire_datas.csv
       monthly_activitys/hard_solitaire_datas.csv)
deals=$(mktemp)
trap 'rm -f "$deals" "$deals".*' EXIT
for f in "${files[@]}"; do cat "$here/content/files/$f"; done > "$deals"
status=0
for draw in 1 3; do
    "$solver" --draw "$draw" --max-nodes 100000 --threads "$threads" < "$deals" | cut -d' ' -f1 > "$deals.$draw"
    won=$(grep -c '^won$' "$deals.$draw" || true)
    echo "draw $draw: won $won of $(wc -l < "$deals") within 100000 positions"
    if [ "$won" != "$(wc -l < "$deals")" ]; then
        grep -vn '^won$' "$deals.$draw" | sed 's/^/  not won: line /'
        status=1
    fi
done
exit $status
