#!/usr/bin/env bash
# Checks the generated manual page and bash completion against what the
# program itself lists.
#
#   check_docs.sh manual     VEXA PAGE        every -help-config row is an option entry of the page,
#                                             with the same type and allowable values, and no other
#   check_docs.sh render     VEXA PAGE        groff (and man, when installed) renders it without a warning
#   check_docs.sh completion VEXA COMPLETION  option names, pick words, commands and file names complete
# Exit code 77 means skipped.
set -euo pipefail
mode=$1 vexa=$2 file=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# "name<TAB>type<TAB>values" for each option of -help-config, continuation
# rows joined back into the value they were cut from.
help_config_rows() {
  "$vexa" -help-config | awk '
    function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }
    function flush() { if (name != "") print name "\t" type "\t" values }
    /^====/ { table = 1; next }
    !table { next }
    {
      n = trim(substr($0, 1, 27)); t = trim(substr($0, 29, 9)); v = trim(substr($0, 40))
      if (n != "") { flush(); name = n; type = t; values = v }
      else { if (t != "") type = type " " t; if (v != "") values = values " " v }
    }
    END { flush() }'
}

# The same three fields from the OPTIONS section of the page.
manual_rows() {
  awk '
    function plain(s) { gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\&/, "", s); return s }
    /^\.SH / { options = ($0 == ".SH OPTIONS"); next }
    !options { next }
    /^\.TP$/ { state = 1; next }
    state == 1 { name = plain($0); state = 2; next }
    state == 2 {
      type = plain($0); sub(/^Type: /, "", type); sub(/; default: .*/, "", type); state = 3; next
    }
    state == 3 && /^Values: / { values = plain($0); sub(/^Values: /, "", values); print name "\t" type "\t" values; state = 0 }
  ' "$file"
}

case $mode in
  manual)
    help_config_rows >"$work/listed"
    manual_rows >"$work/manual"
    [ -s "$work/listed" ] || fail "-help-config listed no option"
    diff -u "$work/listed" "$work/manual" || fail "the manual page's options differ from -help-config (- listed, + manual)"
    # The sections a reader looks for.
    for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS "CONFIGURATION FILES" ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
      grep -qx "\.SH $section" "$file" || fail "no $section section"
    done
    grep -q '^\.B HTML_VEXA$' "$file" || fail "HTML_VEXA is not described"
    ;;

  render)
    command -v groff >/dev/null || { echo "groff is not installed: the render check is skipped"; exit 77; }
    groff -man -Tutf8 -ww -z "$file" 2>"$work/groff.err" || fail "groff failed"
    [ ! -s "$work/groff.err" ] || { cat "$work/groff.err" >&2; fail "groff warned"; }
    # Minimal systems may carry a man that is only a stub; use a working one.
    if command -v man >/dev/null && man --version >/dev/null 2>&1; then
      MANWIDTH=80 man --warnings -l "$file" >"$work/man.out" 2>"$work/man.err" || fail "man -l failed"
      if grep -i warning "$work/man.err" >&2; then fail "man -l warned"; fi
      grep -q 'indent-spaces' "$work/man.out" || fail "the rendered page lacks indent-spaces"
    else
      echo "man is not installed: only groff rendered the page"
    fi
    ;;

  completion)
    # complete NAME WORD...: the candidates bash offers for the last word.
    candidates() {
      bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vexa; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$file" "$@" | sort
    }
    # In a folder whose names a careless script would glob "-?" into.
    mkdir "$work/files" && touch "$work/files/page.html" "$work/files/-x"
    cd "$work/files"
    help_config_rows | cut -f1 | sed 's/^/--/' | sort >"$work/listed"
    candidates vexa -- >"$work/offered"
    diff -u "$work/listed" "$work/offered" || fail "'--' does not complete to the options of -help-config"

    help_config_rows | awk -F '\t' '$1 == "char-encoding" { gsub(/, /, "\n", $3); print $3 }' | sort >"$work/listed"
    candidates vexa --char-encoding '' >"$work/offered"
    diff -u "$work/listed" "$work/offered" || fail "--char-encoding does not complete to its encodings"
    candidates vexa --indent a | grep -qx auto || fail "--indent a does not complete to auto"

    "$vexa" -xml-help | sed -n 's/^  <name>\([^ <&]*\).*<\/name>$/\1/p' | sort >"$work/listed"
    candidates vexa - | grep -v '^--' >"$work/offered" || true
    diff -u "$work/listed" "$work/offered" || fail "'-' does not complete to the commands of -xml-help"

    [ "$(candidates vexa -o pa)" = page.html ] || fail "-o does not complete file names"
    [ "$(candidates vexa @pa)" = @page.html ] || fail "@ does not complete argument file names"
    [ "$(candidates vexa -q pa)" = page.html ] || fail "the input file name does not complete"
    ;;

  *) fail "unknown mode $mode" ;;
esac
