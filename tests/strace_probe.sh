# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sourced by the tests that trace the programs, which set name, strace and
# scratch first. Where strace cannot trace at all, as in a container that
# forbids ptrace, under QEMU's user emulation or in a process that is
# traced already, the test is skipped: with status 77, Automake's for a
# skipped test, which the tests return for nothing else (SKIP_RETURN_CODE
# in tests/CMakeLists.txt). Only this probe decides so. It traces true to
# its end with status 0, as strace's child that cannot be traced exits
# with 1 and the trace shows that end like a traced program's. A run that
# strace does not trace to its end still fails the test.
if ! "$strace" -f -o "$scratch/probe" -- true 2>"$scratch/probe_err" ||
    ! grep -Eq '^([0-9]+ +)?\+\+\+ exited with 0 \+\+\+$' \
    "$scratch/probe"; then
	echo "$name: strace cannot trace here" \
	    "($(tail -n 1 "$scratch/probe_err")); skipped" >&2
	exit 77
fi
