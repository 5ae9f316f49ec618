# The command-line tests' shared checks, sourced by each test after it sets `program` to the tool
# under test: a work folder removed at exit, failures counted rather than stopping at the first.

data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/spec" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run ARGS...: runs the program under test, leaving $rc, $work/out and $work/err.
run()
{
    "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
    rc=$?
}

expect_rc()
{
    [ "$rc" -eq "$1" ] || fail "$2: exit code $rc, expected $1"
}

expect_empty()
{
    [ ! -s "$work/$1" ] || fail "$2: unexpected output on std$1: $(head -c 200 "$work/$1")"
}

# finish WHAT: exits with the count of failures, or says that every check of WHAT passed.
finish()
{
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "all $1 checks passed"
}
