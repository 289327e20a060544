#!/usr/bin/env bash
# The debugger in the real window: a click in the editor's margin sets a breakpoint on the first
# line, "run" stops there with the debug panel beside the screen (the window widens), F10 steps and
# the panel marks the next line and the register that changed, a step that paints the screen red
# is taken back with Shift+F10 (the earlier pixels return), and F5 runs to the end (the panel
# closes, the window takes its size back). With KELVO_DOCS set to a folder, the window stopped with
# its panel is kept there as screenshot-debugger.png. Usage: debugger_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

SCRIPT=$'let #10 7\ncls 255\nadd #10 1\ncls 0xFF0000\nend\n'
PANEL_W=320
SCREEN_X=100 SCREEN_Y=100

# The topmost row of the panel's listing painted in the colour of the line about to run, or none.
marked_row() {
    e2e_shot
    convert "$E2E_SHOT" -crop "$((PANEL_W - 8))x$((CH - 40))+$((CX + CW - PANEL_W + 4))+$CY" +repage -depth 8 txt:- |
        awk -F'[(,):]' '$0 ~ /#BED7FF/ { if (min == "" || $2 < min) min = $2 } END { print (min == "" ? "none" : min) }'
}
# How many pixels of the panel show a register that the last move changed.
changed_pixels() {
    e2e_shot
    convert "$E2E_SHOT" -crop "$((PANEL_W - 8))x$((CH - 40))+$((CX + CW - PANEL_W + 4))+$CY" +repage -depth 8 txt:- |
        grep -c '#FFEC8C' || true
}
width_is() { e2e_geometry; [ "$CW" -eq "$1" ]; }
screen_pixel() { e2e_shot; e2e_pixel $SCREEN_X $SCREEN_Y; }
marked_below() { local row; row=$(marked_row); [ "$row" != none ] && [ "$row" -gt "$1" ]; }

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT"
width=$CW
e2e_click 8 10  # the margin beside the first line
e2e_park_pointer
e2e_press_run
e2e_wait_for 20 width_is $((width + PANEL_W)) || e2e_fail "no panel beside the screen (the window is ${CW} wide)"
first=$(marked_row)
[ "$first" != none ] || e2e_fail "the panel marks no line"
before=$(screen_pixel)
[ "$(changed_pixels)" -eq 0 ] || e2e_fail "a register is marked changed before any line ran"
e2e_log "ok: stopped before the first line with the panel open ($before on the screen)"

e2e_key F10
e2e_wait_for 20 marked_below "$first" || e2e_fail "F10 did not move the panel's mark to the next line"
e2e_wait_for 20 eval '[ "$(changed_pixels)" -gt 0 ]' || e2e_fail "the panel does not show #10 changed by the step"
e2e_log "ok: F10 ran the line and the panel shows #10 changed"
[ -z "${KELVO_DOCS:-}" ] || e2e_window_shot "$KELVO_DOCS/screenshot-debugger.png"

[ "$before" != FF0000 ] || e2e_fail "the screen is red before the script painted it"
e2e_key F10
e2e_expect_pixels "F10 over cls 255 paints the screen red" $SCREEN_X $SCREEN_Y FF0000
e2e_key shift+F10
e2e_expect_pixels "Shift+F10 brings back the earlier pixels" $SCREEN_X $SCREEN_Y "$before"

e2e_key F5
e2e_expect_pixels "F5 runs to the end: the screen blue" $SCREEN_X $SCREEN_Y 0000FF
e2e_wait_for 20 width_is "$width" || e2e_fail "the window did not take back its size (${CW} wide)"
e2e_log "ok: the panel closed and the window is $width wide again"

e2e_close_window
e2e_wait_exit 20
e2e_pass "margin click, run, F10, Shift+F10 and F5 in the debugger"
