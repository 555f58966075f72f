#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The user's protections hold in the command-line modes too: a read-only
# Simple.AVG is kept by --simple-averages, which says so and exits 2; a
# Simple.AVG linked from elsewhere is rewritten where the link leads and
# stays a link; a read-only picture is kept by --render.
#
# usage: write_protection.sh GBX_VIEW SOURCE_DIR
set -euo pipefail
exe=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work="$tmp/Rock-suite"
cp -r "$src/examples/Rock-suite" "$work"
printf 'RS-01.P1\t1.0\t2.0\t3\t4.0\r\n' >"$work/Simple.AVG"
cp "$work/Simple.AVG" "$tmp/before"
chmod 444 "$work/Simple.AVG"

status=0
"$exe" --simple-averages --config-dir "$src/examples" "$work" >"$tmp/out.json" 2>"$tmp/err.txt" ||
    status=$?
[ "$status" = 2 ] || fail "--simple-averages with a read-only Simple.AVG exit status $status"
cmp -s "$tmp/before" "$work/Simple.AVG" || fail "the read-only Simple.AVG was changed"
grep -q "Simple.AVG could not be written: it is read-only" "$tmp/err.txt" || fail "no word of it: $(cat "$tmp/err.txt")"
[ -z "$(find "$work" -name '.*')" ] || fail "a temporary file was left"

# Linked: the file it leads to gets the new averages; the link stays.
chmod 644 "$work/Simple.AVG"
mkdir "$tmp/shared"
mv "$work/Simple.AVG" "$tmp/shared/rocks.avg"
ln -s "$tmp/shared/rocks.avg" "$work/Simple.AVG"
"$exe" --simple-averages --config-dir "$src/examples" "$work" >"$tmp/out.json" 2>"$tmp/err.txt" ||
    fail "--simple-averages through a link exit status $?: $(cat "$tmp/err.txt")"
[ -L "$work/Simple.AVG" ] || fail "the link was replaced by a file"
grep -q $'^RS-08.P1\t' "$tmp/shared/rocks.avg" || fail "the file the link leads to was not rewritten"
cmp -s "$tmp/before" "$tmp/shared/rocks.avg" && fail "the linked file is unchanged"

# A read-only picture is kept by --render, whatever its kind.
for kind in png svg pdf; do
    picture="$tmp/chart.$kind"
    printf 'mine' >"$picture"
    chmod 444 "$picture"
    status=0
    QT_QPA_PLATFORM=offscreen "$exe" --render "$picture" "$work/RS-01.P1" 2>"$tmp/err.txt" ||
        status=$?
    [ "$status" = 2 ] || fail "--render to a read-only .$kind exit status $status"
    [ "$(cat "$picture")" = mine ] || fail "the read-only .$kind was replaced"
    grep -q "chart.$kind could not be written: it is read-only" "$tmp/err.txt" || fail "no word of it: $(cat "$tmp/err.txt")"
done
exit 0
