#!/bin/sh
# Compiler launcher of the vorn_syntax_check targets: runs the compile command given as arguments
# in -fsyntax-only mode (the file alone, with its target's flags) and, when it passes, leaves an
# empty object file so that the next check compiles only the files that changed.
#
# With clang++ on the machine the check runs with clang and a clang precompiled header made from
# the target's own header list (once per check target, under a lock): clang reads a precompiled
# header lazily, where GCC loads all of its 150 MB for every file, so the check costs about half.
# Without clang it runs the GCC command as given.
out=
prev=
for arg in "$@"; do
    [ "$prev" = "-o" ] && out="$arg"
    prev="$arg"
done

clang=$(command -v clang++ 2>/dev/null)
if [ -z "$clang" ]; then
    "$@" -fsyntax-only || exit $?
    [ -n "$out" ] && : >"$out"
    exit 0
fi

# The command without its compiler, GCC-only flags and GCC's header; remember that header.
shift  # the compiler
hxx=
src=
dir=${out%%.dir/*}.dir
mode=
for arg in "$@"; do
    shift
    case "$mode" in
        include) hxx="$arg"; mode=; continue ;;
        skip) mode=; continue ;;
        src) src="$arg"; mode=; continue ;;
    esac
    case "$arg" in
        -include) mode=include; continue ;;
        -o | -MT | -MF) mode=skip; continue ;;
        -c) mode=src; continue ;;
        -MD | -Winvalid-pch | -Wno-subobject-linkage | -O2 | -g) continue ;;
    esac
    set -- "$@" "$arg"
done

flags="-Wno-unknown-warning-option -Wno-overloaded-virtual -Wno-pragma-system-header-outside-header"
if [ -n "$hxx" ]; then
    pch="$dir/syntax-clang.pch"
    (
        flock 9
        if [ ! -f "$pch" ] || [ "$hxx" -nt "$pch" ]; then
            # shellcheck disable=SC2086
            "$clang" "$@" $flags -x c++-header "$hxx" -o "$pch.tmp" && mv "$pch.tmp" "$pch"
        fi
    ) 9>"$dir/syntax-clang.lock" || exit 1
    # shellcheck disable=SC2086
    "$clang" "$@" $flags -include-pch "$pch" -fsyntax-only -MD -MT "$out" -MF "$out.d" "$src" ||
        exit $?
else
    # shellcheck disable=SC2086
    "$clang" "$@" $flags -fsyntax-only -MD -MT "$out" -MF "$out.d" "$src" || exit $?
fi
[ -n "$out" ] && : >"$out"
exit 0
