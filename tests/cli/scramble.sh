#!/usr/bin/env bash
# scramble / unscramble: round trip, refusals and exit codes.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect CODE DESCRIPTION COMMAND...: runs the command, checks its exit code.
expect() {
    local want="$1" what="$2"
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" = "$want" ] || fail "$what: exit $got, expected $want ($(cat "$work/err"))"
}

# A clear menu with tabs, line breaks, markup characters and non-ASCII text.
printf '<?xml version="1.0" encoding="UTF-8"?><menu type="Accordion Pro v 2.0" program_version="pro v 2.0">\n\t<general title="Меню » ї п" note="a]]>b &amp; &lt;c>" empty=""/>\n\t<behaviour speed="1.5">\n\t\t<text><![CDATA[x ]] > y]]></text>\n\t</behaviour>\n</menu>\n' >"$work/clear.xml"

expect 0 "scramble" "$cli" scramble "$work/clear.xml" "$work/menu_data.xml"
head -c 73 "$work/menu_data.xml" | grep -q '^<?xml version="1.0" encoding="UTF-8" ?> \{18\}<main> <!\[CDATA\[$' ||
    fail "container does not start with the declaration, 18 blanks, <main> and the CDATA opening"
tail -c 11 "$work/menu_data.xml" | grep -q '^]]> </main>$' || fail "container does not end with ']]> </main>'"
grep -q 'Меню' "$work/menu_data.xml" || fail "non-ASCII text should pass through the container unchanged"
grep -q 'general' "$work/menu_data.xml" && fail "element names should not appear in clear text in the container"

expect 0 "unscramble to a file" "$cli" unscramble "$work/menu_data.xml" "$work/back.xml"
cmp -s "$work/clear.xml" "$work/back.xml" || fail "unscramble(scramble(x)) differs from x: $(diff "$work/clear.xml" "$work/back.xml")"
expect 0 "unscramble to stdout" "$cli" unscramble "$work/menu_data.xml"
cmp -s "$work/clear.xml" "$work/out" || fail "unscramble to stdout differs from the input"

# A clear-text menu_data.xml is not a container and is refused.
expect 1 "unscramble of a clear menu" "$cli" unscramble "$work/clear.xml" "$work/x.xml"
[ -e "$work/x.xml" ] && fail "nothing should be written when the input is refused"

# Malformed or missing input: the XML error text, exit 1.
printf '<menu><general></menu>' >"$work/bad.xml"
expect 1 "unscramble of malformed XML" "$cli" unscramble "$work/bad.xml"
grep -qx ' Can not load XML-file' "$work/err" || fail "malformed input should report ' Can not load XML-file'"
expect 1 "scramble of malformed XML" "$cli" scramble "$work/bad.xml" "$work/y.xml"
grep -qx ' Can not load XML-file' "$work/err" || fail "scramble of malformed input should report ' Can not load XML-file'"
expect 1 "scramble of a missing file" "$cli" scramble "$work/none.xml" "$work/y.xml"
expect 1 "scramble into a missing folder" "$cli" scramble "$work/clear.xml" "$work/no/such/dir/m.xml"
grep -qx 'Unable to save XML document' "$work/err" || fail "an unwritable target should report 'Unable to save XML document'"

# Usage errors.
expect 2 "scramble without OUT" "$cli" scramble "$work/clear.xml"
expect 2 "unscramble without IN" "$cli" unscramble
expect 2 "unscramble with three arguments" "$cli" unscramble a b c

[ "$failures" = 0 ] || exit 1
echo "all scramble CLI checks passed"
