#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual's recipes for many folders, run as written there on three copies
# of the example folder: the GNU parallel one, and the Slurm job array's
# script once per task with SLURM_ARRAY_TASK_ID set as sbatch sets it.
#
# usage: many_folders.sh GBX_VIEW SOURCE_DIR        (exit 77: skipped)
set -uo pipefail
exe=$(realpath "$1")
src=$(realpath "$2")
page=$src/doc/manual/many-folders.html
if ! command -v parallel >/dev/null; then
    echo "GNU parallel is not installed: skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The text of <pre id="ID"> on the manual page, its entities put back.
recipe() {
    sed -n "/<pre id=\"$1\">/,/<\/pre>/p" "$page" |
        sed -e "s/<pre id=\"$1\">//" -e 's/<\/pre>//' \
            -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}
recipe recipe-parallel >"$tmp/parallel.sh"
recipe recipe-slurm >"$tmp/slurm.sh"
[ -s "$tmp/parallel.sh" ] || fail "no parallel recipe on $page"
[ -s "$tmp/slurm.sh" ] || fail "no Slurm recipe on $page"

# GBX_View as the recipes call it: by name, from the PATH.
mkdir "$tmp/bin"
ln -s "$exe" "$tmp/bin/GBX_View"
export PATH=$tmp/bin:$PATH

check() { # FOLDER-NAME WHERE: the JSON files of one folder
    local name=$1 where=$2
    python3 - "$where/$name.simple.json" "$where/$name.averages.json" <<'PY' ||
import json, sys
simple = json.load(open(sys.argv[1]))
averages = json.load(open(sys.argv[2]))
assert len(simple["Files"]) == 8, simple
assert all("Jackknife" in f for f in simple["Files"]), "no diagnostics"
assert len(averages["Files"]) == 8, averages
PY
        fail "$name: the results of the folder are not whole"
}

# GNU parallel, from the folder of the sample folders.
mkdir "$tmp/suite"
for name in North South "East side"; do
    cp -r "$src/examples/Rock-suite" "$tmp/suite/$name"
done
(cd "$tmp/suite" && bash -e "$tmp/parallel.sh") || fail "the parallel recipe failed"
for name in North South "East side"; do
    check "$name" "$tmp/suite"
done
[ "$(tail -n +2 "$tmp/suite/gbx-jobs.log" | awk -F'\t' '$7 == 0' | wc -l)" = 3 ] ||
    fail "the job log does not show three folders done: $(cat "$tmp/suite/gbx-jobs.log")"

# A refused folder: its job fails with status 2, the others are done.
mkdir "$tmp/refused"
cp -r "$src/examples/Rock-suite" "$tmp/refused/Good"
mkdir "$tmp/refused/Locked"
cp "$src/examples/Rock-suite/RS-01.P1" "$tmp/refused/Locked/"
mkdir "$tmp/refused/Locked/Simple.AVG" # a folder where Simple.AVG must go: not writable
(cd "$tmp/refused" && bash "$tmp/parallel.sh")
[ $? = 1 ] || fail "parallel does not end with the number of failed folders"
grep -q 'GBX_View --simple-averages: ' "$tmp/refused/Locked.log" || fail "no message of the refused folder"
check Good "$tmp/refused"

# The Slurm array's script, task by task.
mkdir "$tmp/cluster"
for name in A B C; do
    cp -r "$src/examples/Rock-suite" "$tmp/cluster/$name"
done
(cd "$tmp/cluster" && find "$PWD" -mindepth 1 -maxdepth 1 -type d | sort >folders.txt) ||
    fail "folders.txt"
for task in 0 1 2; do
    (cd "$tmp/cluster" && SLURM_ARRAY_TASK_ID=$task bash "$tmp/slurm.sh") ||
        fail "the Slurm script failed in task $task"
done
for name in A B C; do
    check "$name" "$tmp/cluster"
done
echo "many folders: both recipes work"
