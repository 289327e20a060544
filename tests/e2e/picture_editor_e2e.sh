#!/usr/bin/env bash
# A picture made from the script that names it: Ctrl+click on the name of a picture that does not
# exist, accept the new picture's size, draw a line of black pixels, save, "run", and the screen
# shows the line where "fig" put the picture, its key colour left out. Usage: picture_editor_e2e.sh kelvo
source "$(dirname "$0")/lib.sh"

WHITE=FFFFFF BLACK=000000
SCRIPT=$'cls 16777215\r\nfig "mydrawing" 10 20 0\r\nend\r\n'
NAME_X=90 NAME_Y=26  # within "mydrawing" on the editor's second line
EDITOR_TITLE='mydrawing.bmp - picture editor'

window_named() { xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name "$1" 2>/dev/null | head -n 1; }
size_asked() { [ -n "$(window_named '^new picture$')" ]; }
editor_up() { PE=$(window_named "^\\*?$EDITOR_TITLE\$") && [ -n "$PE" ]; }
saved() { [ -f "$E2E_APP/mydrawing.bmp" ] && [ "$(xdotool getwindowname "$PE")" = "$EDITOR_TITLE" ]; }

# The picture's canvas in the editor window: the new picture is all key colour, a checkerboard
# whose dark squares span the canvas but for the grid line along its top and left edges. The
# squares are found as the areas of their colour that a 3 by 3 erosion keeps (lines of that colour
# elsewhere go), each edge of the box moved in by one. Sets PX PY (the display position of the
# canvas) and ZOOM from the width (32 picture pixels; the bottom may lie off the display).
find_canvas() {
    local info x y w h box
    info=$(xwininfo -id "$PE") || return 1
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    e2e_shot
    box=$(convert "$E2E_SHOT" -crop "${w}x$h+$x+$y" +repage -fill black +opaque '#CCCCCC' -fill white \
        -opaque '#CCCCCC' -morphology Erode Square:1 -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ZOOM=$(((BASH_REMATCH[1] + 16) / 32))
    PX=$((x + BASH_REMATCH[3] - 2)) PY=$((y + BASH_REMATCH[4] - 2))
    [ "$ZOOM" -ge 4 ]
}
# pixel_at X Y: the display position of the middle of picture pixel (X, Y).
pixel_at() { echo $((PX + $1 * ZOOM + ZOOM / 2)) $((PY + $2 * ZOOM + ZOOM / 2)); }

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT"
e2e_expect_pixels "the editor is shown" 300 200 $WHITE

# Into the editor first, where a user types the script.
e2e_click 300 200
e2e_move_pointer $((CX + NAME_X)) $((CY + NAME_Y))
xdotool keydown ctrl click 1 keyup ctrl || e2e_fail "xdotool failed at the Ctrl+click"
e2e_wait_for 20 size_asked || e2e_fail "Ctrl+click on the missing picture's name asked no size"
xdotool windowactivate --sync "$(window_named '^new picture$')" key Return || e2e_fail "xdotool failed in the size dialog"
e2e_wait_for 20 editor_up || e2e_fail "the picture editor did not open"
e2e_log "ok: the size was asked and the picture editor opened"

e2e_wait_for 20 find_canvas || e2e_fail "no checkerboard of a 32 by 32 picture in the editor"
e2e_log "ok: the canvas at +$PX+$PY, zoom $ZOOM"
# The pencil, in black, from (2, 3) to (6, 3).
e2e_move_pointer $(pixel_at 2 3)
xdotool mousedown 1 || e2e_fail "xdotool mousedown failed"
e2e_move_pointer $(pixel_at 4 3)
e2e_move_pointer $(pixel_at 6 3)
xdotool mouseup 1 || e2e_fail "xdotool mouseup failed"
e2e_park_pointer
xdotool windowactivate --sync "$PE" key ctrl+s || e2e_fail "xdotool failed at the save"
e2e_wait_for 20 saved || e2e_fail "Ctrl+S did not save mydrawing.bmp"
e2e_log "ok: the picture was saved"

e2e_focus
e2e_press_run
# The picture's (2..6, 3) is the screen's (12..16, 23); around it the key colour lets the white through.
e2e_expect_pixels "the run shows the drawn pixels" \
    12 23 $BLACK 14 23 $BLACK 16 23 $BLACK 11 23 $WHITE 17 23 $WHITE 12 22 $WHITE 12 24 $WHITE 10 20 $WHITE

e2e_close_window
e2e_wait_exit 30
e2e_pass "Ctrl+click on a missing picture, drawn and saved, is what the script shows"
