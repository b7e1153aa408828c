#!/usr/bin/env bash
# Usage: desktop.sh HOST
#
# A clerk's whole path, with real clicks and keys on a real X server, and then a stop under a window manager.
set -euo pipefail
source "$(dirname "$0")/../../scripts/setup.sh"

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 CUPS_SERVER=/nonexistent
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR XDG_CURRENT_DESKTOP DESKTOP_SESSION
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work

# Qt looks for a session bus, and the bus library keeps a buffer to the end.
echo leak:libdbus-1.so >"$work/leaks"
export LSAN_OPTIONS=suppressions=$work/leaks

fail() {
    echo "$1" >&2
    exit 1
}

eventually() {
    for _ in $(seq 600); do
        "$@" && return
        sleep 0.1
    done
    fail "Gave up waiting for: $*"
}

windows() { xdotool search --onlyvisible --name "$1"; }
gone() { ! windows "$1" >/dev/null; }
has_size() { [[ $(xdotool getwindowgeometry "$1") == *"Geometry: $2" ]]; }

# use TITLE: waits for a window, and gives it the keyboard, as a window manager would.
use() {
    eventually windows "$1" >/dev/null
    window=$(windows "$1" | head -n 1)
    xdotool windowfocus --sync "$window" sleep 0.5
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1 sleep 0.2; }

# leave TITLE KEY
leave() {
    xdotool key "$2"
    eventually gone "$1"
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" &
eventually test -s "$work/display"
DISPLAY=:$(<"$work/display")
export DISPLAY

# Of this employee's two requests, one will settle and one will fail.
make_demo "$work/demo.db"
sqlite3 "$work/demo.db" "DELETE FROM NM_DVICA WHERE COD_EMPL = 80123456 AND SEC_CONC = 2"
"$1" --database "$work/demo.db" --user ANA &
host=$!

use Torvena
click 122 107 # The date button
use '^Fecha$'
leave '^Fecha$' Return
use Torvena
click 60 107
xdotool key ctrl+a type 15/07/2000
click 168 107 # Inserción en Acumulados

click 420 495 # Consultar
use Condiciones
xdotool key Down Tab Tab type 80123456 # Identificación, igual a
leave Condiciones Return

use Torvena
click 505 495 # Aceptar
use '^Error$'
leave '^Error$' Return
posted=$(sqlite3 "$work/demo.db" "SELECT COD_EMPL, VAL_ACUM, PER_ACUM, ACT_USUA FROM NM_ACUMU")
[[ $posted == "80123456.0|267000.0|14|ANA" ]] || fail "Posted: $posted"

use Torvena
click 680 495 # Errores
use 'Vista previa'
xdotool key alt+g
use 'Guardar como PDF'
xdotool type "$work/errores"
leave 'Guardar como PDF' Return
eventually test -s "$work/errores.pdf"
use 'Vista previa'
leave 'Vista previa' Escape
[[ $(pdftotext "$work/errores.pdf" -) == *"Secuencia 2: El viático no tiene Orígenes"* ]] || fail "The report lacks its line."

# The frame and the module's window within it bear the same title.
use Torvena
xdotool windowsize "$window" 800 640
(($(windows Torvena | wc -l) == 2)) || fail "The module's window is not in the frame."
for each in $(windows Torvena); do
    eventually has_size "$each" 800x640
done

click 443 595 # Cancelar, which has moved with the size
eventually gone Torvena
wait $host

# A click raises the main window, and the stop button must still be on top of it.
openbox --startup "touch $work/managed" &
eventually test -e "$work/managed"
make_demo "$work/large.db"
sqlite3 -cmd "CREATE TEMP TABLE wanted AS SELECT 20000 AS requests" "$work/large.db" <"$root/bench/company.sql"
"$1" --database "$work/large.db" &
host=$!

use Torvena
click 420 495 # Consultar
use Condiciones
leave Condiciones Return
use Torvena
main=$window
eventually xdotool mousemove --window "$main" 505 495 click 1 sleep 1 search --onlyvisible --name 'del Proceso' >/dev/null
window=$main click 20 20
window=$(windows 'del Proceso') click 254 164 # Detener Proceso
use '^Información$'
leave '^Información$' Return
(($(sqlite3 "$work/large.db" "SELECT count(*) FROM NM_VICAP WHERE TOT_VIAT > 0") < 20000)) || fail "The run was not stopped."
window=$main click 593 495 # Cancelar
eventually gone Torvena
wait $host
