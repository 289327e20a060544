# Harness for the end-to-end scripts: a private Xvfb with openbox, the built program in a temporary
# folder, input through xdotool and pixels read from screenshots. Source it, then call e2e_setup.
# shellcheck shell=bash

set -u

E2E_NAME=$(basename "${0%.sh}")
E2E_DIR=""
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_KELVO_PID=""
E2E_WINDOW=""
E2E_SHOT=""
# Absolute position and size of the main window's client area, refreshed by e2e_geometry.
CX=0 CY=0 CW=0 CH=0

e2e_log() { echo "[$E2E_NAME] $*"; }

e2e_pass() {
    echo "PASS: $E2E_NAME: $*"
    exit 0
}

e2e_fail() {
    echo "FAIL: $E2E_NAME: $*"
    e2e_diagnose
    exit 1
}

# What the program printed and which windows were up, to explain a failure.
e2e_diagnose() {
    [ -n "$E2E_DIR" ] || return 0
    if [ -s "$E2E_DIR/kelvo.log" ]; then
        echo "--- program output (last 40 lines)"
        tail -n 40 "$E2E_DIR/kelvo.log"
    fi
    if [ -n "$E2E_XVFB_PID" ] && [ -n "${DISPLAY:-}" ]; then
        echo "--- windows"
        xdotool search --name '.' 2>/dev/null | while read -r w; do
            echo "$w $(xdotool getwindowname "$w" 2>/dev/null)"
        done
    fi
    if [ -n "$E2E_SHOT" ] && [ -f "$E2E_SHOT" ] && [ -n "${E2E_KEEP_SHOT:-}" ]; then
        cp "$E2E_SHOT" "$E2E_KEEP_SHOT" && echo "--- last screenshot kept in $E2E_KEEP_SHOT"
    fi
}

# Stops what was started, newest first, each by its own process id.
e2e_cleanup() {
    local pid
    for pid in "$E2E_KELVO_PID" "$E2E_WM_PID" "$E2E_XVFB_PID"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        e2e_wait_gone "$pid" 5 || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
    return 0
}

# e2e_wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails after SECONDS.
e2e_wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

e2e_alive() { kill -0 "$1" 2>/dev/null; }

e2e_wait_gone() {
    local pid=$1
    e2e_wait_for "$2" eval "! e2e_alive $pid"
}

# Starts Xvfb on a display number it picks itself, then openbox with the stock configuration.
e2e_setup() {
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-e2e.XXXXXX") || e2e_fail "cannot make a temporary folder"
    trap e2e_cleanup EXIT
    trap 'e2e_fail "interrupted"' INT TERM
    mkdir -m 700 "$E2E_DIR/runtime" "$E2E_DIR/config"
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CONFIG_HOME="$E2E_DIR/config"
    export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
    unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS

    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$E2E_DIR/display" \
        >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_for 30 grep -q '[0-9]' "$E2E_DIR/display" ||
        e2e_fail "Xvfb did not report a display: $(cat "$E2E_DIR/xvfb.log")"
    export DISPLAY=":$(tr -dc 0-9 <"$E2E_DIR/display")"
    e2e_wait_for 30 xdpyinfo >/dev/null 2>&1 || e2e_fail "display $DISPLAY does not answer"

    openbox >"$E2E_DIR/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_wait_for 30 e2e_wm_ready || e2e_fail "openbox did not start: $(cat "$E2E_DIR/openbox.log")"
    e2e_log "X server on $DISPLAY with openbox"
}

e2e_wm_ready() {
    e2e_alive "$E2E_WM_PID" && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# e2e_start_kelvo BINARY FONTE_TEXT: copies the program into a folder of its own with "fonte.txt"
# holding FONTE_TEXT (bytes as given), starts it there and waits for its main window.
e2e_start_kelvo() {
    local binary=$1
    [ -x "$binary" ] || e2e_fail "no program at '$binary'"
    E2E_APP="$E2E_DIR/app"
    mkdir -p "$E2E_APP"
    cp "$binary" "$E2E_APP/kelvo"
    printf '%s' "$2" >"$E2E_APP/fonte.txt"
    (cd "$E2E_APP" && exec ./kelvo) >"$E2E_DIR/kelvo.log" 2>&1 &
    E2E_KELVO_PID=$!
    e2e_wait_for 60 e2e_find_window || e2e_fail "the main window did not appear"
    e2e_wait_for 30 e2e_managed || e2e_fail "openbox did not take the main window"
    e2e_focus
    e2e_geometry
    e2e_log "main window $E2E_WINDOW, client area ${CW}x${CH} at +$CX+$CY"
}

# The program also makes small helper windows named "kelvo"; the main one carries the caption.
e2e_find_window() {
    e2e_alive "$E2E_KELVO_PID" || e2e_fail "the program ended early"
    E2E_WINDOW=$(xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^Kelvo  -  v1\.4' 2>/dev/null |
        head -n 1)
    [ -n "$E2E_WINDOW" ]
}

# Managed once openbox has framed the window (placement done).
e2e_managed() { xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

e2e_focus() {
    xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1
    e2e_wait_for 10 e2e_has_focus || e2e_fail "the main window does not get the keyboard focus"
}

e2e_has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_WINDOW" ]; }

e2e_caption() { xdotool getwindowname "$E2E_WINDOW"; }

e2e_geometry() {
    local info
    info=$(xwininfo -id "$E2E_WINDOW") || e2e_fail "xwininfo cannot read the main window"
    CX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    CY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    CW=$(sed -n 's/^ *Width: *//p' <<<"$info")
    CH=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# e2e_click X Y [BUTTON]: a press and release at client coordinates (1 left, 2 middle, 3 right).
e2e_click() {
    e2e_geometry
    xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click "${3:-1}" || e2e_fail "xdotool click failed"
}

# Moves the pointer off the window, so that no control shows a hover highlight.
e2e_park_pointer() { xdotool mousemove --sync 0 0 || e2e_fail "xdotool mousemove failed"; }

# e2e_key KEY...: key presses (xdotool key names) into the focused main window.
e2e_key() {
    e2e_has_focus || e2e_focus
    xdotool key --delay 30 "$@" || e2e_fail "xdotool key failed"
}

# Takes a screenshot of the whole display into $E2E_SHOT.
e2e_shot() {
    e2e_geometry
    E2E_SHOT="$E2E_DIR/shot.png"
    import -window root "$E2E_SHOT" 2>/dev/null || e2e_fail "import cannot take a screenshot"
}

# e2e_pixel X Y: the colour at client coordinates in the last screenshot, as RRGGBB in capitals.
e2e_pixel() {
    convert "$E2E_SHOT" -format "%[hex:p{$((CX + $1)),$((CY + $2))}]" info: 2>/dev/null | cut -c1-6
}

# e2e_region X Y W H: a digest of a client rectangle of the last screenshot, to compare states.
e2e_region() {
    convert "$E2E_SHOT" -crop "$3x$4+$((CX + $1))+$((CY + $2))" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# e2e_pixels_are X Y RRGGBB [X Y RRGGBB ...]: whether every listed pixel has its colour, in a
# fresh screenshot; the mismatches are left in E2E_MISMATCH.
e2e_pixels_are() {
    E2E_MISMATCH=""
    e2e_shot
    local got
    while [ $# -ge 3 ]; do
        got=$(e2e_pixel "$1" "$2")
        [ "$got" = "$3" ] || E2E_MISMATCH+=" ($1,$2) is $got, not $3;"
        shift 3
    done
    [ -z "$E2E_MISMATCH" ]
}

# e2e_expect_pixels WHAT X Y RRGGBB ...: waits up to 20 s for the pixels, or fails saying WHAT.
e2e_expect_pixels() {
    local what=$1
    shift
    e2e_wait_for 20 e2e_pixels_are "$@" || e2e_fail "$what:$E2E_MISMATCH"
    e2e_log "ok: $what"
}

# An error box is a separate window whose title is the program's title, "Kelvo".
e2e_error_box_shown() { xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^Kelvo$' >/dev/null 2>&1; }

# Closes the main window the way a user does: Alt+F4, which openbox turns into a close request.
e2e_close_window() {
    e2e_focus
    xdotool key alt+F4 || e2e_fail "xdotool key alt+F4 failed"
}

# e2e_wait_exit SECONDS: waits for the program to end and checks that it ended cleanly.
e2e_wait_exit() {
    e2e_wait_gone "$E2E_KELVO_PID" "$1" || e2e_fail "the program did not end within $1 s of the close"
    local status=0
    wait "$E2E_KELVO_PID" || status=$?
    E2E_KELVO_PID=""
    [ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
}
