#!/bin/bash
# client.sh VIEWER FILE COMMANDS: runs the commands while the viewer shows the file. To be run on a bus of its own.
viewer=$1 file=$2
cd "$(dirname "$file")" || exit

"$viewer" --batch "$file" --wait 60000 >&2 &
trap "kill $!" EXIT
gdbus wait --session --timeout 30 ZelvoAut.App || exit

# gdbus reads its arguments and writes its answers in the locale's encoding; the commands and the expected answers
# are UTF-8, whatever the locale of the tests.
bus() { LC_ALL=C.UTF-8 gdbus call --session --dest ZelvoAut.App --object-path "$1" --method "$2" -- "${@:3}" 2>&1 | head -n 1; }
call() { bus "$1" "ZelvoAut.$2" "${@:3}"; }
get() { bus "$1" org.freedesktop.DBus.Properties.Get '' "$2"; }
put() { bus "$1" org.freedesktop.DBus.Properties.Set '' "$2" "$3"; }
path() { cut -d "'" -f 2; }

fields=$(get /ZelvoApp Fields | path)
eval "$3"
