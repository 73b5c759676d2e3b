#!/usr/bin/env bash
# The list of the fairness sources can fail: on a copy of the sources with
# its own fresh list, the check passes; a listed source changed, one removed,
# a new rule source, a source left out of the list and an entry that is no
# source each fail it, the file named.
# Usage: sources_check_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root=$1
build=$2
tool="$root/scripts/fairness-sources"
work=$(mktemp -d "${TMPDIR:-/tmp}/ardessa-sums.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
run() { timeout -k 10 120 "$tool" "$@" --build "$build" --root "$work/copy" 2>&1; }

# A copy of every source the build names, with its list written once.
fresh_copy() {
    rm -rf "$work/copy"
    if [[ -d "$work/pristine" ]]; then
        cp -a "$work/pristine" "$work/copy"
        return
    fi
    mkdir -p "$work/copy"
    (cd "$root" && xargs -d '\n' cp --parents -t "$work/copy" --) < "$work/sources" || exit 1
    run write > /dev/null || { echo "FAIL: the list could not be written"; exit 1; }
    cp -a "$work/copy" "$work/pristine"
}

# expect NAME STATUS PATTERN...: the check's status, and each pattern in what it says.
expect() {
    local name=$1 want=$2 out status p
    shift 2
    out=$(run check)
    status=$?
    if [[ $status -ne $want ]]; then
        echo "FAIL $name: status $status, not $want: $out"
        failed=1
        return
    fi
    for p in "$@"; do
        if ! grep -qF -- "$p" <<<"$out"; then
            echo "FAIL $name: '$p' not said: $out"
            failed=1
            return
        fi
    done
    echo "ok $name: $(tail -n 1 <<<"$out")"
}

timeout -k 10 120 "$tool" list --build "$build" --root "$root" > "$work/sources" || { echo "FAIL: no list of sources"; exit 1; }
for f in src/play/draw.cpp src/state/rng.hpp src/state/chacha20.cpp tools/sim/battery.cpp scripts/fairness; do
    grep -qx "$f" "$work/sources" || { echo "FAIL: $f is not among the sources"; failed=1; }
done
list=docs/fairness/SHA256SUMS

fresh_copy
expect "a fresh list" 0 "sources match"
# sha256sum reads the list as it is.
(cd "$work/copy" && sha256sum --quiet -c "$list") || { echo "FAIL: sha256sum -c does not take the list"; failed=1; }

fresh_copy
echo "// one more line" >> "$work/copy/src/play/draw.cpp"
expect "a changed source" 1 "differs: src/play/draw.cpp" "(1 difference above)"

fresh_copy
rm "$work/copy/src/state/rng.hpp"
expect "a removed source" 1 "missing: src/state/rng.hpp"

fresh_copy
echo "int new_rule();" > "$work/copy/src/play/new_rule.hpp"
expect "a new rule source" 1 "not listed: src/play/new_rule.hpp"

fresh_copy
grep -v ' tools/sim/battery.cpp$' "$work/copy/$list" > "$work/list" && mv "$work/list" "$work/copy/$list"
expect "a source left out of the list" 1 "not listed: tools/sim/battery.cpp"

fresh_copy
(cd "$work/copy" && mkdir -p docs && echo "notes" > docs/notes.md && sha256sum docs/notes.md >> "$list")
expect "an entry that is no source" 1 "listed but not a source: docs/notes.md"

fresh_copy
echo "// a" >> "$work/copy/src/state/chacha20.cpp"
rm "$work/copy/tools/sim/main.cpp"
expect "several at once, each named" 1 "differs: src/state/chacha20.cpp" "missing: tools/sim/main.cpp" "(2 differences above)"

exit $failed
