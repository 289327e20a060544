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
E2E_APP=""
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
    if [ -n "$E2E_XVFB_PID" ] && ! e2e_alive "$E2E_XVFB_PID"; then
        echo "--- Xvfb has ended; its output:"
        cat "$E2E_DIR/xvfb.log"
    elif [ -n "$E2E_XVFB_PID" ] && [ -n "${DISPLAY:-}" ]; then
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
    mkdir -m 700 "$E2E_DIR/runtime" "$E2E_DIR/config" "$E2E_DIR/data"
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data"
    export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
    unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS

    # -noreset: without it the server resets when its last client leaves, and a client connecting
    # during that reset is refused.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -dpi 96 -nolisten tcp -noreset 3>"$E2E_DIR/display" \
        >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_for 30 grep -q '[0-9]' "$E2E_DIR/display" ||
        e2e_fail "Xvfb did not report a display: $(cat "$E2E_DIR/xvfb.log")"
    DISPLAY=":$(tr -dc 0-9 <"$E2E_DIR/display")"
    export DISPLAY
    e2e_wait_for 30 xdpyinfo >/dev/null 2>&1 || e2e_fail "display $DISPLAY does not answer"

    e2e_start_wm || e2e_start_wm || e2e_start_wm || e2e_fail "openbox cannot open $DISPLAY: $(cat "$E2E_DIR/openbox.log")"
    e2e_log "X server on $DISPLAY with openbox"
}

# Starts openbox and waits until it has taken the screen; fails if it ended at once.
e2e_start_wm() {
    openbox >"$E2E_DIR/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_wait_for 30 e2e_wm_settled
    if ! e2e_alive "$E2E_WM_PID"; then
        e2e_log "openbox ended at once: $(cat "$E2E_DIR/openbox.log")"
        wait "$E2E_WM_PID"
        E2E_WM_PID=""
        return 1
    fi
    e2e_wm_ready || e2e_fail "openbox runs but has not taken the screen"
}

e2e_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
e2e_wm_settled() { ! e2e_alive "$E2E_WM_PID" || e2e_wm_ready; }

# e2e_start_kelvo BINARY FONTE_TEXT [FILE...]: copies the program into a new folder of its own with
# "fonte.txt" holding FONTE_TEXT (bytes as given) and the FILEs, starts it there (its working folder)
# with the arguments in E2E_ARGS, and waits for its main window (and its keyboard focus, unless
# E2E_NO_FOCUS is set: an error box may hold it). The folder is named E2E_APP_NAME when that is set.
E2E_STARTS=0
E2E_ARGS=()
e2e_start_kelvo() {
    local binary=$1 text=$2
    shift 2
    [ -x "$binary" ] || e2e_fail "no program at '$binary'"
    E2E_STARTS=$((E2E_STARTS + 1))
    E2E_APP="$E2E_DIR/${E2E_APP_NAME:-app$E2E_STARTS}"
    mkdir -p "$E2E_APP"
    cp "$binary" "$E2E_APP/kelvo"
    printf '%s' "$text" >"$E2E_APP/fonte.txt"
    [ $# -eq 0 ] || cp "$@" "$E2E_APP/" || e2e_fail "cannot copy $* beside the program"
    (cd "$E2E_APP" && exec ./kelvo "${E2E_ARGS[@]}") >"$E2E_DIR/kelvo.log" 2>&1 &
    E2E_KELVO_PID=$!
    e2e_wait_for 60 e2e_find_window || e2e_fail "the main window did not appear"
    e2e_wait_for 30 e2e_managed || e2e_fail "openbox did not take the main window"
    [ -n "${E2E_NO_FOCUS:-}" ] || e2e_focus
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
    local line value info
    info=$(xwininfo -id "$E2E_WINDOW") || e2e_fail "xwininfo cannot read the main window"
    while IFS= read -r line; do
        value=${line##*:}
        value=${value// /}
        case $line in
            *"Absolute upper-left X:"*) CX=$value ;;
            *"Absolute upper-left Y:"*) CY=$value ;;
            *"Width:"*) CW=$value ;;
            *"Height:"*) CH=$value ;;
        esac
    done <<<"$info"
}

# e2e_click X Y [BUTTON]: a press and release at client coordinates (1 left, 2 middle, 3 right).
e2e_click() {
    e2e_geometry
    e2e_move_pointer $((CX + $1)) $((CY + $2))
    xdotool click "${3:-1}" || e2e_fail "xdotool click failed"
}

# e2e_move_pointer X Y: moves the pointer to display coordinates and waits until it is there.
# (Not "mousemove --sync": that waits for a motion that never comes when the pointer is there already.)
e2e_move_pointer() {
    xdotool mousemove "$1" "$2" || e2e_fail "xdotool mousemove failed"
    e2e_wait_for 10 e2e_pointer_at "$1" "$2" || e2e_fail "the pointer does not move to $1,$2"
}
e2e_pointer_at() { [[ "$(xdotool getmouselocation 2>/dev/null)" == "x:$1 y:$2 "* ]]; }

# Moves the pointer off the window, so that no control shows a hover highlight.
e2e_park_pointer() { e2e_move_pointer 0 0; }

# The run/stop button sits at the right of the strip below the screen; its caption is hard to read
# from pixels, so callers check what the script draws instead.
RUN_BUTTON_X=455 RUN_BUTTON_Y=332 RUN_BUTTON_W=51 RUN_BUTTON_H=16
e2e_press_run() {
    e2e_click $((RUN_BUTTON_X + RUN_BUTTON_W / 2)) $((RUN_BUTTON_Y + RUN_BUTTON_H / 2))
    e2e_park_pointer
}

# e2e_key KEY...: key presses (xdotool key names) into the focused main window.
e2e_key() {
    e2e_has_focus || e2e_focus
    xdotool key --delay 30 "$@" || e2e_fail "xdotool key failed"
}

# e2e_type TEXT: types TEXT into the focused main window.
e2e_type() {
    e2e_has_focus || e2e_focus
    xdotool type --delay 30 "$1" || e2e_fail "xdotool type failed"
}

# Takes a screenshot of the whole display into $E2E_SHOT.
e2e_shot() {
    e2e_geometry
    E2E_SHOT="$E2E_DIR/shot.png"
    import -window root "$E2E_SHOT" 2>/dev/null || e2e_fail "import cannot take a screenshot"
}

# e2e_window_shot FILE: the main window with its frame, as a picture in FILE (the README's pictures).
e2e_window_shot() {
    sleep 0.5  # let the last repaint reach the X server
    e2e_shot
    local left right top bottom
    read -r left right top bottom < <(xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    convert "$E2E_SHOT" -crop "$((CW + left + right))x$((CH + top + bottom))+$((CX - left))+$((CY - top))" \
        +repage "$1"
    e2e_log "$1"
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
    local format="" got=() i=0
    local args=("$@")
    for ((i = 0; i + 2 < ${#args[@]}; i += 3)); do
        format+="%[hex:p{$((CX + args[i])),$((CY + args[i + 1]))}] "
    done
    # One decode of the screenshot for all the pixels.
    read -r -a got < <(convert "$E2E_SHOT" -format "$format" info: 2>/dev/null)
    for ((i = 0; i + 2 < ${#args[@]}; i += 3)); do
        local colour=${got[i / 3]:-none}
        colour=${colour:0:6}
        [ "$colour" = "${args[i + 2]}" ] || E2E_MISMATCH+=" (${args[i]},${args[i + 1]}) is $colour, not ${args[i + 2]};"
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
