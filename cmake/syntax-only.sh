#!/bin/sh
# Compiler launcher of the vorn_syntax_check targets: runs the compile command given as arguments
# in -fsyntax-only mode (the file alone, with its target's flags) and, when it passes, leaves an
# empty object file so that the next check compiles only the files that changed.
out=
prev=
for arg in "$@"; do
    [ "$prev" = "-o" ] && out="$arg"
    prev="$arg"
done
"$@" -fsyntax-only || exit $?
[ -n "$out" ] && : >"$out"
exit 0
