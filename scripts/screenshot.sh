#!/usr/bin/env bash
# Takes the pictures of Kelvo in docs/: the editor colouring an example, three examples running, and
# the debugger stopped in one, each in a private Xvfb with openbox, driven with xdotool like a user
# would.
# Usage: scripts/screenshot.sh [path/to/kelvo]   (default build/kelvo, built by `make build` if missing)
# Needs Xvfb, openbox, xdotool, x11-utils and imagemagick (scripts/install-deps.sh test).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$root/build/kelvo}
[ -x "$binary" ] || make -C "$root" build
binary=$(realpath "$binary")

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
E2E_NAME=screenshot

# start EXAMPLE: Kelvo with the example as its autosaved script, in a folder that holds the
# examples' pictures, as `make run` has them in its current folder.
start() {
    e2e_start_kelvo "$binary" "$(cat "$root/examples/$1")" "$root"/examples/*.bmp
    e2e_park_pointer
}

stop_kelvo() {
    e2e_close_window
    e2e_wait_exit 20
}

# shot NAME: the main window with its frame, into docs/NAME.png.
shot() { e2e_window_shot "$root/docs/$1.png"; }

# wave X0 Y0 X1 Y1 STEPS: moves the pointer along a zigzag from one point to the other.
wave() {
    local i x y
    for ((i = 0; i <= $5; i++)); do
        x=$(($1 + ($3 - $1) * i / $5))
        y=$(($2 + ($4 - $2) * i / $5 + (i % 8 < 4 ? i % 8 : 8 - i % 8) * 6))
        e2e_move_pointer $((CX + x)) $((CY + y))
    done
}

e2e_setup

# The editor with its colours, then the ship steered with the arrow keys.
start keys.fnt
shot screenshot-editor
e2e_press_run
e2e_key Up Up Up Up Right Right Right Right Right Right Right Right Right Right Right Right
shot screenshot-keys
stop_kelvo

# The painter: pick colours from the strip, put the pen down and draw.
start paint.fnt
e2e_press_run
for stroke in "2 60 90 440 90" "5 60 160 440 160" "6 60 230 440 230"; do
    read -r colour x0 y0 x1 y1 <<<"$stroke"
    e2e_click $((colour * 64 + 30)) 12
    e2e_click "$x0" "$y0"
    wave "$x0" "$y0" "$x1" "$y1" 120
    e2e_click "$x1" "$y1"  # the zigzag ends level with its start: the pen goes up there
done
e2e_park_pointer
shot screenshot-paint
stop_kelvo

# The starfield in flight: a shot while the script runs.
start stars.fnt
e2e_press_run
sleep 3
shot screenshot-stars
stop_kelvo

# The picture editor on the ball, opened by Ctrl+click on its name in the script.
picture_editor() { xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^ball.bmp - picture editor$' 2>/dev/null | head -n 1; }
e2e_start_kelvo "$binary" $'shape 1 "ball"\r\nshp 1 240 140\r\nend\r\n' "$root"/examples/*.bmp
e2e_click 300 200  # into the editor: Ctrl on the window itself is a key press for the script
e2e_move_pointer $((CX + 112)) $((CY + 9))
xdotool keydown ctrl click 1 keyup ctrl
picture_editor_up() { [ -n "$(picture_editor)" ]; }
e2e_wait_for 20 picture_editor_up || e2e_fail "the picture editor did not open"
e2e_park_pointer
sleep 0.5
e2e_shot
read -r px py pw ph < <(xwininfo -id "$(picture_editor)" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' ') || true
convert "$E2E_SHOT" -crop "${pw}x$ph+$px+$py" +repage "$root/docs/screenshot-picture-editor.png"
e2e_log "docs/screenshot-picture-editor.png"
stop_kelvo

# The debugger: a breakpoint set with F9 on hello.fnt's "add x 4", a few frames on, then a step,
# so that the panel shows the register that the step changed.
start hello.fnt
e2e_click 250 150  # into the editor
e2e_key ctrl+Home $(printf 'Down %.0s' {1..26}) F9
e2e_park_pointer
e2e_press_run
sleep 1
e2e_key F5 F5 F5 F5 F5 F5 F5 F5 F5 F5 F10
sleep 3  # the last key's move done
shot screenshot-debugger
stop_kelvo

e2e_log "done"
