#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The bash completion of GBX_View as Debian's bash-completion runs it: modes,
# the options of each mode from its --help, and what each operand completes to
# (folders, pictures, overlay files, any file).
#
# usage: completion.sh GBX_VIEW SOURCE_DIR        (exit 77: skipped)
set -uo pipefail
exe=$(realpath "$1")
src=$2
framework=/usr/share/bash-completion/bash_completion
if [ ! -r "$framework" ]; then
    echo "bash-completion is not installed: skipped"
    exit 77
fi
# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1091
source "$src/data/bash-completion/GBX_View"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/sub"
touch "$tmp/a.png" "$tmp/b.P1" "$tmp/c.tvl" "$tmp/d.gbxs"
cd "$tmp" || exit 1

failed=0
# expect "WORDS..." EXPECTED: the sorted completions of the last word.
expect() {
    local line=${1/#GBX_View/$exe} want=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _GBX_View "$exe" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$1': got '$got', want '$want'"
        failed=1
    fi
}

expect "GBX_View --ren" "--render"
expect "GBX_View --intersect" "--intersect --intersect-batch"
expect "GBX_View --render --" "--all-averages --config-dir --help --session --size"
expect "GBX_View --simple-averages --" "--config-dir --diagnostics --help --types --weighted"
expect "GBX_View --version --" "--help"
expect "GBX_View --averages --config-dir " "sub"
expect "GBX_View --averages " "sub"
expect "GBX_View --averages --types " ""
expect "GBX_View --render " "a.png sub"
expect "GBX_View --render out.png --size 100x100 " "a.png b.P1 c.tvl d.gbxs sub"
expect "GBX_View --tvl " "c.tvl sub"
expect "GBX_View --save-without " ""
expect "GBX_View --save-without 1 " "a.png b.P1 c.tvl d.gbxs sub"
expect "GBX_View " "a.png b.P1 c.tvl d.gbxs sub"
expect "GBX_View --config-dir sub " "a.png b.P1 c.tvl d.gbxs sub"
expect "GBX_View --render out.png --session " "d.gbxs sub"
expect "GBX_View --info --session " "d.gbxs sub"
expect "GBX_View --session " "d.gbxs sub"
expect "GBX_View --config-dir sub --session " "d.gbxs sub"
expect "GBX_View --se" "--session"
[ $failed -eq 0 ] && echo "completion: all cases passed"
exit $failed
