#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Runs the README's Quick start as an ordinary user, on a fresh clone of the
# last commit in a fresh Debian 12 root:
#
#   tests/quick_start.sh
#
# The commands are read from the README's Quick start, so that what is tried
# is what it gives. The user may use sudo without a password, as an
# administrator of the system would, and tools/install-prerequisites
# installs through it; tools/in-debian-root makes the root anew on every
# run, so there is always something to install.
#
# This must run as root, as tools/in-debian-root does. It fails where the
# first command fails.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing
cd "$(dirname "$0")/.."

# The lines of the shell block under the Quick start heading.
name=quick_start.sh
. tools/shell-helpers.sh
commands=$(guide_block "## Quick start" README.md)

tools/in-debian-root bookworm sh -euc '
	apt-get update -q
	DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
	    --no-install-recommends sudo
	user=quickstart
	useradd --create-home --shell /bin/sh "$user"
	echo "$user ALL=(ALL) NOPASSWD: ALL" >"/etc/sudoers.d/$user"
	chmod 0440 "/etc/sudoers.d/$user"
	home=/home/$user
	# git would not let the user clone /project, which root owns.
	git clone --quiet --no-hardlinks /project "$home/grid-programs"
	chown -R "$user:$user" "$home/grid-programs"
	runuser -u "$user" -- env -i HOME="$home" USER="$user" \
	    LOGNAME="$user" LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin \
	    sh -euc '\''
		cd "$HOME/grid-programs"
		set -f
		IFS="
"
		for command in $1; do
			printf "%s\n" "+ $command"
			sh -c "$command" </dev/null
		done
	'\'' sh "$1"
	echo "quick_start.sh: the Quick start passes as $user"
' sh "$commands"
