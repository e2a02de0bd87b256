#!/usr/bin/env bash
# Installs the build into a private prefix and asks the desktop's own tools what they make of it: the entry is
# valid, and it is the program that opens PDF files and form data.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/folivo.desktop
desktop-file-validate "$entry"
[[ -x $prefix/bin/folivo ]] || { echo "no viewer in $prefix/bin"; exit 1; }
[[ -f $prefix/share/icons/hicolor/scalable/apps/folivo.svg ]] || { echo "no icon"; exit 1; }

# Only the prefix and the system's own folders, as a new user of that prefix has them.
export XDG_DATA_HOME=$root/data XDG_CONFIG_HOME=$root/config XDG_DATA_DIRS=$prefix/share:/usr/share
export XDG_CONFIG_DIRS=$root/no-config XDG_CURRENT_DESKTOP= DESKTOP_SESSION=
unset KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
printf '%%FDF-1.2\n1 0 obj <</FDF <<>> >> endobj\ntrailer <</Root 1 0 R>>\n%%%%EOF\n' >"$root/order.fdf"

status=0
for type in application/pdf application/vnd.fdf; do
  default=$(xdg-mime query default "$type")
  [[ $default == folivo.desktop ]] || { echo "$type opens with '$default'"; status=1; }
done
found=$(xdg-mime query filetype "$root/order.fdf")
[[ $found == application/vnd.fdf ]] || { echo "order.fdf is '$found'"; status=1; }
exit $status
