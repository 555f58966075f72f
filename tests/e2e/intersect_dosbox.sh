#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Intersection runs through the real DOSBox, headless, with the stand-in of the
# package's program (tests/standin/zoririr.c, built here with bcc): a single
# run and a batch run with an early stop, the averages read back, every plot
# file byte-identical afterwards; a batch whose package writes nothing, the
# previous CMP.AVG kept byte for byte; then runs killed while the package runs, the
# originals found intact and the next run refusing with what it found.
#
# usage: intersect_dosbox.sh GBX_VIEW SOURCE_DIR        (exit 77: skipped)
set -euo pipefail
exe=$1
src=$2
for tool in dosbox bcc python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

tmp=$(mktemp -d)
group=
cleanup() {
    [ -n "$group" ] && kill -KILL -- "-$group" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
# Blanks in both folders: the mount commands must quote them.
pkg="$tmp/gbx package"
work="$tmp/rock suite"
cfg="$tmp/cfg"
orig="$tmp/originals"
mkdir -p "$pkg" "$work" "$cfg" "$orig" "$tmp/home"
export HOME="$tmp/home" # DOSBox writes its configuration there
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bcc -Md -o "$pkg/ZORIRIR.EXE" "$src/tests/standin/zoririr.c"
printf '1\r\n2\r\n3\r\n4\r\n5\r\nOLD.TDB,KEEP,OLD.SLN\r\n7\r\n' >"$pkg/PTAXCON.FIG"
printf 'C:\\,RESTART.RES,*OLD.TDB,OLD,CMP.DAT\r\n' >"$pkg/BATCH.DAT"
for i in 1 2 3; do
    cp "$src/examples/Rock-suite/RS-0$i.P1" "$work/RS0$i.P1"
    cp "$src/examples/Rock-suite/RS0$i.CMP" "$work/"
    cp "$work/RS0$i.P1" "$orig/"
done
cat >"$cfg/GBX_View.ini" <<EOF
Extension=P1 Yes
GBXDir=$pkg
TDB=TEST.TDB
SLN=ROCKS.SLN
CurrentTDB=0
Color=0
Color=8388608
EOF

same_plot_files() {
    for i in 1 2 3; do
        cmp -s "$orig/RS0$i.P1" "$work/RS0$i.P1" || fail "$1: RS0$i.P1 changed"
        [ ! -e "$work/RS0$i.BAK" ] || fail "$1: RS0$i.BAK left"
    done
    [ ! -e "$work/temp.p1" ] || fail "$1: temp.p1 left"
}

# The curves of each file, and of them those of the first file's first
# equilibrium (the one "--hide 1" withholds).
"$exe" --info "$work/RS01.P1" "$work/RS02.P1" "$work/RS03.P1" >"$tmp/info.json"

# check.py JSON EXPECT...: EXPECT is FILE=WITHHELD (the run saw the file's
# curves less those of the first file's first equilibrium when WITHHELD is 1)
# or FILE=none (no averages).
cat >"$tmp/check.py" <<'EOF'
import json, sys
info = json.load(open(sys.argv[1]))
run = json.load(open(sys.argv[2]))
names = ["RS01.P1", "RS02.P1", "RS03.P1"]
first = sorted(info["Plots"][0]["Curves"][0]["Phases"])
files = {f["File"]: f for f in run["Files"]}
for expect in sys.argv[3:]:
    name, how = expect.split("=")
    f = files[name]
    if how == "none":
        assert not f["All"] and not f["15s"] and not f["IR"], (name, f)
        continue
    curves = info["Plots"][names.index(name)]["Curves"]
    n = len(curves)
    if how == "1":
        n -= sum(1 for c in curves if sorted(c["Phases"]) == first)
    kinds = [("All", n, 0), ("15s", max(n - 1, 1), 1), ("IR", n // 2 + 1, 2)]
    for kind, used, k in kinds:
        a = f[kind][0]
        assert (a["Used"], a["X"], a["Y"]) == (used, 500 + 10 * n + k, 5000 + 100 * n + k), (name, kind, a, n)
EOF
check() { python3 "$tmp/check.py" "$tmp/info.json" "$@" || fail "averages read back: $*"; }

start=$(date +%s)
# A single run over two loaded files, then one with an equilibrium withheld.
"$exe" --intersect --config-dir "$cfg" "$work/RS01.P1" "$work/RS02.P1" >"$tmp/single.json" ||
    fail "single run exit status $?"
check "$tmp/single.json" RS01.P1=0 RS02.P1=0 RS03.P1=none
same_plot_files "single run"
grep -q $'^TEST.TDB,KEEP,ROCKS.SLN\r$' "$pkg/PTAXCON.FIG" || fail "PTAXCON.FIG line 6"
"$exe" --intersect --config-dir "$cfg" --hide 1 "$work/RS01.P1" >"$tmp/hidden.json" ||
    fail "single run with a hidden curve"
check "$tmp/hidden.json" RS01.P1=1 RS02.P1=0
same_plot_files "single run, hidden curve"

# A batch run: the package stops in RS02's section, a second pass does RS03.
rm -f "$work"/*.AVG "$work"/Averages.dat
printf 'STOPAT RS02.P1\r\n' >"$pkg/STANDIN.CTL"
"$exe" --intersect-batch --config-dir "$cfg" --hide 1 "$work" >"$tmp/batch.json" 2>"$tmp/batch.log" ||
    fail "batch run exit status $?"
printf '1. RS01.P1: OK\n2. RS02.P1: averages fault\n3. RS03.P1: OK or exclusion fault\n' |
    cmp -s - "$tmp/batch.log" || fail "batch log: $(cat "$tmp/batch.log")"
check "$tmp/batch.json" RS01.P1=1 RS02.P1=none RS03.P1=1
same_plot_files "batch run"
[ "$(grep -c 'Intersections of' "$work/CMP.AVG")" = 3 ] || fail "CMP.AVG holds both passes"
grep -q "^$work/,RESTART.RES,\*TEST.TDB,KEEP,CMP.DAT" "$pkg/BATCH.DAT" || fail "BATCH.DAT after the run"
for gone in "$work/CMP.DAT" "$work/TEMP.AVG" "$pkg/INTRSX.BAT" "$pkg/ZORIRIR.ASK"; do
    [ ! -e "$gone" ] || fail "$gone left"
done

# A batch whose package writes nothing keeps the previous CMP.AVG byte for
# byte, and its averages with it; the log says why and names the file the
# package was to start with; no file got averages, so the exit status is 2.
cp "$work/CMP.AVG" "$tmp/previous.avg"
printf 'NOTHING\r\n' >"$pkg/STANDIN.CTL"
status=0
"$exe" --intersect-batch --config-dir "$cfg" "$work" >"$tmp/nothing.json" 2>"$tmp/nothing.log" || status=$?
rm -f "$pkg/STANDIN.CTL"
[ $status -eq 2 ] || fail "a batch that got nothing ended with status $status"
cmp -s "$tmp/previous.avg" "$work/CMP.AVG" || fail "CMP.AVG changed by a batch without output"
grep -q '^1\. RS01\.P1: no output' "$tmp/nothing.log" || fail "no-output log: $(cat "$tmp/nothing.log")"
grep -q 'CMP\.AVG is kept as it was' "$tmp/nothing.log" || fail "no word of CMP.AVG kept"
grep -q '^GBX_View --intersect-batch: no plot file got averages' "$tmp/nothing.log" ||
    fail "no word of the empty result: $(cat "$tmp/nothing.log")"
check "$tmp/nothing.json" RS01.P1=1 RS02.P1=none RS03.P1=1
same_plot_files "batch without output"
for gone in "$work/CMP.AVG.previous" "$work/TEMP.AVG" "$work/CMP.DAT"; do
    [ ! -e "$gone" ] || fail "$gone left"
done
echo "runs through DOSBox: $(($(date +%s) - start)) s"

# Killed while the package runs (it never ends): nothing is lost, and the next
# run says what it found and changes nothing.
killed_run() { # wait-for-file, arguments...
    local marker=$1
    shift
    printf 'LOOP\r\n' >"$pkg/STANDIN.CTL"
    setsid "$exe" "$@" >/dev/null 2>&1 &
    group=$!
    for _ in $(seq 1 300); do
        [ -e "$marker" ] && pgrep -g "$group" dosbox >/dev/null && break
        sleep 0.1
    done
    pgrep -g "$group" dosbox >/dev/null || fail "the package did not start"
    sleep 1
    kill -KILL -- "-$group"
    wait "$group" 2>/dev/null || true
    group=
    rm -f "$pkg/STANDIN.CTL"
}
refused_with() { # text, arguments...
    local text=$1
    shift
    local before
    before=$(cd "$work" && md5sum -- *.P1 *.BAK temp.p1 2>/dev/null || true)
    if "$exe" "$@" >/dev/null 2>"$tmp/refused.log"; then fail "the run after a kill went on"; fi
    grep -q "$text" "$tmp/refused.log" || fail "no word of $text: $(cat "$tmp/refused.log")"
    [ "$before" = "$(cd "$work" && md5sum -- *.P1 *.BAK temp.p1 2>/dev/null || true)" ] ||
        fail "the refused run changed a plot file"
}

killed_run "$work/temp.p1" --intersect --config-dir "$cfg" --hide 1 "$work/RS01.P1"
cmp -s "$orig/RS01.P1" "$work/temp.p1" || fail "temp.p1 does not hold the original"
refused_with "temp.p1" --intersect --config-dir "$cfg" "$work/RS02.P1"
mv "$work/temp.p1" "$work/RS01.P1"

killed_run "$work/RS03.BAK" --intersect-batch --config-dir "$cfg" --hide 1 "$work"
for i in 1 2 3; do
    cmp -s "$orig/RS0$i.P1" "$work/RS0$i.BAK" || fail "RS0$i.BAK does not hold the original"
done
refused_with "RS02.BAK" --intersect-batch --config-dir "$cfg" "$work"
for i in 1 2 3; do mv "$work/RS0$i.BAK" "$work/RS0$i.P1"; done
same_plot_files "after the kills"
echo "all DOSBox runs: $(($(date +%s) - start)) s"
