#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the README's table of messages, the first table of its section
# "Input, output and exit status": for each row, every program given runs
# the inputs that the row's input cell names, and writes to standard error
# exactly what its standard error cell shows, with the program's own name in
# place of the one shown (which names one of the programs given), exits with
# the status that the row gives, and writes to standard output what that
# cell says.
#
#   readme_messages.sh README PROGRAM...
#
# The inputs are those of the table below, found by the whole text of the
# input cell: a row whose text is not there fails, as do a known row that
# the README lacks and a cell that cannot be read, so that no row is left
# unchecked. If GRID_RUN_ON_TARGET is set and not empty, it names a launcher
# that the programs run through, as in "$GRID_RUN_ON_TARGET PROGRAM".
set -eu

name=readme_messages.sh
readme=$1
shift

# awk reads the README byte by byte, whatever the user's locale.
LC_ALL=C
export LC_ALL

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/folder"

# The runs for each row, then a tab and the row's input cell. A run is
# line:N (N and a line feed on standard input), empty (no byte), null
# (/dev/null), folder (a folder, which cannot be read), or full:N (N and a
# line feed, with standard output on /dev/full). Each row gets the inputs
# that its cell names and whose standard error is the one that its row
# shows; the end-to-end tests try the rest, with other causes and sizes.
cat >"$scratch/known" <<'EOF'
line:1 line:3 line:10	a size from 1 to 10
line:0 line:-5 line:abc line:+ line:- empty null	0, a negative size, letters, a sign without a digit, or no number at all (an empty input, `/dev/null`)
line:11	a size above 10 (a number beyond 2147483647 counts as 2147483647)
full:1 full:3 full:10	any size from 1 to 10, with standard output failing (a full disk, a closed descriptor)
folder	standard input failing (a folder, a closed descriptor), before or after the number
EOF

# Each row of the table becomes a line of four fields: its runs from the
# list above, its standard output cell, its status, and the message of its
# standard error cell, empty for "nothing". They are parted by a byte that
# no cell holds, which unlike a tab keeps an empty field in its place when
# the shell reads the line. Cells are split as GitHub's Markdown splits
# them: at each | that no backslash escapes, the outer ones optional, the
# table ending at an empty line.
separator=$(printf '\037')
awk -v name="$name" -v readme="$readme" -v separator="$separator" '
	function fault(text) {
		print name ": " readme ": " text > "/dev/stderr"
		bad = 1
	}
	function trim(text) {
		sub(/^[ \t]+/, "", text)
		sub(/[ \t]+$/, "", text)
		return text
	}
	# The cells of a table line into cells[1..n]; returns n.
	function split_row(line, cells,    parts, n, i) {
		line = trim(line)
		gsub(/\\[|]/, "\001", line)
		sub(/^[|]/, "", line)
		sub(/[|]$/, "", line)
		n = split(line, parts, "|")
		for (i = 1; i <= n; ++i) {
			cells[i] = trim(parts[i])
			gsub(/\001/, "|", cells[i])
		}
		return n
	}
	# The text of a cell that is one code span, as Markdown shows it;
	# "\001" where the cell is none.
	function code_span(cell,    ticks, text) {
		if (!match(cell, /^`+/))
			return "\001"
		ticks = substr(cell, 1, RLENGTH)
		text = substr(cell, RLENGTH + 1)
		if (length(text) <= RLENGTH ||
		    substr(text, length(text) - RLENGTH + 1) != ticks ||
		    substr(text, length(text) - RLENGTH, 1) == "`")
			return "\001"
		text = substr(text, 1, length(text) - RLENGTH)
		if (index(text, ticks) > 0)
			return "\001"
		if (text ~ /^ .* $/ && text ~ /[^ ]/)
			text = substr(text, 2, length(text) - 2)
		return text
	}
	FNR == NR {
		tab = index($0, "\t")
		runs[substr($0, tab + 1)] = substr($0, 1, tab - 1)
		next
	}
	{ sub(/\r$/, "") }
	/^```/ { in_code = !in_code }
	in_code { next }
	/^#/ {
		section = $0 ~ /^## +Input, output and exit status *$/
		if (section)
			found = 1
		next
	}
	!section || state == "done" { next }
	state == "" && /[|]/ {
		columns = split_row($0, header)
		for (i = 1; i <= columns; ++i)
			column[header[i]] = i
		state = "header"
		next
	}
	state == "header" {
		line = trim($0)
		if (line !~ /^[|]?[ \t]*:?-+:?[ \t]*([|][ \t]*:?-+:?[ \t]*)*[|]?$/) {
			fault("the table of messages has no delimiter row " \
			    "after its header")
			exit
		}
		for (i = 1; i <= 4; ++i) {
			wanted = i == 1 ? "input" : i == 2 ? "standard output" : \
			    i == 3 ? "standard error" : "status"
			if (!(wanted in column)) {
				fault("the table of messages has no column \"" \
				    wanted "\"")
				exit
			}
		}
		state = "rows"
		next
	}
	state == "rows" && trim($0) == "" {
		state = "done"
		next
	}
	state == "rows" {
		++rows
		if (split_row($0, cells) != columns) {
			fault("a row of the table of messages has not " \
			    columns " cells: " $0)
			next
		}
		input = cells[column["input"]]
		err = cells[column["standard error"]]
		status = cells[column["status"]]
		message = err == "nothing" ? "" : code_span(err)
		if (!(input in runs)) {
			fault("the table of messages has a row that this " \
			    "test does not know: \"" input "\"; give its " \
			    "inputs in " name)
		} else if (input in seen) {
			fault("the table of messages has two rows \"" \
			    input "\"")
		} else if (index($0, separator)) {
			fault("a row of the table of messages holds the " \
			    "byte that this test separates cells with")
		} else if (message == "\001") {
			fault("the standard error cell \"" err "\" is " \
			    "neither \"nothing\" nor one code span")
		} else if (status !~ /^[0-9]+$/) {
			fault("the status cell \"" status "\" is no number")
		} else {
			print runs[input] separator \
			    cells[column["standard output"]] separator \
			    status separator message
		}
		seen[input] = 1
	}
	END {
		if (bad)
			exit 1
		if (!found)
			fault("no section \"## Input, output and exit status\"")
		else if (rows == 0)
			fault("no table of messages in its section")
		else
			for (input in runs)
				if (!(input in seen))
					fault("the table of messages has no " \
					    "row \"" input "\"")
		exit bad
	}
' "$scratch/known" "$readme" >"$scratch/rows"

# Tells whether a file holds an n-by-n square: n lines of n columns, four
# characters each.
is_square() {
	awk -v n="$2" '
		length($0) != 4 * n { bad = 1 }
		END { exit bad || NR != n || n < 1 }
	' "$1"
}

failed=0
while IFS=$separator read -r runs shown_out shown_status message; do
	# The README shows the message of one program; each program is to
	# write it with its own name in that one's place.
	rest=
	if [ -n "$message" ]; then
		for program in "$@"; do
			case $message in
			"${program##*/}: "*) rest=${message#"${program##*/}: "} ;;
			esac
		done
		if [ -z "$rest" ]; then
			echo "$name: $readme: the message \"$message\" is led" \
			    "by the name of no program given" >&2
			failed=1
			continue
		fi
	fi

	for run in $runs; do
		kind=${run%%:*}
		size=
		input=$scratch/in
		output=$scratch/out
		after=
		case $kind in
		line | full)
			size=${run#*:}
			printf '%s\n' "$size" >"$input"
			before="echo $size | "
			;;
		empty)
			: >"$input"
			before="printf '' | "
			;;
		null)
			input=/dev/null
			before=
			after=" </dev/null"
			;;
		folder)
			input=$scratch/folder
			before=
			after=" <FOLDER"
			;;
		esac
		if [ "$kind" = full ]; then
			# Elsewhere the name might make a file, which every
			# write would fill.
			if [ ! -c /dev/full ]; then
				echo "$name: /dev/full is no device here, so" \
				    "standard output cannot be made to fail" \
				    "as the table of messages asks" >&2
				failed=1
				continue
			fi
			output=/dev/full
			after="$after >/dev/full"
		fi

		for program in "$@"; do
			program_name=${program##*/}
			what="\"$before$program_name$after\""
			status=0
			${GRID_RUN_ON_TARGET:+"$GRID_RUN_ON_TARGET"} \
			    "$program" <"$input" >"$output" 2>"$scratch/err" ||
			    status=$?

			if [ -n "$rest" ]; then
				expected="$program_name: $rest"
				printf '%s\n' "$expected" >"$scratch/expected"
			else
				expected=
				: >"$scratch/expected"
			fi
			if ! cmp -s "$scratch/expected" "$scratch/err"; then
				echo "$name: for $what, $readme shows on" \
				    "standard error \"$expected\", but the" \
				    "program wrote:" >&2
				cat "$scratch/err" >&2
				failed=1
			fi

			if [ "$status" -ne "$shown_status" ]; then
				echo "$name: for $what, $readme gives status" \
				    "$shown_status, but the program exits with" \
				    "$status" >&2
				failed=1
			fi

			# Where standard output fails, what reaches it cannot
			# be read back, and the README says no more.
			case $kind:$shown_out in
			full:"what could be written") ;;
			*:nothing)
				if [ -s "$output" ]; then
					echo "$name: for $what, $readme says" \
					    "that standard output gets" \
					    "nothing, but the program wrote" \
					    "to it" >&2
					failed=1
				fi
				;;
			*:"the square")
				if ! is_square "$output" "$size"; then
					echo "$name: for $what, $readme says" \
					    "that standard output gets the" \
					    "square, but the program wrote:" >&2
					cat "$output" >&2
					failed=1
				fi
				;;
			*)
				echo "$name: for $what, $readme says that" \
				    "standard output gets \"$shown_out\"," \
				    "which this test cannot check" >&2
				failed=1
				;;
			esac
		done
	done
done <"$scratch/rows"

exit "$failed"
