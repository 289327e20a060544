#!/usr/bin/env bash
# The script check in the real window: the editor underlines what will not work, and the line of
# text says why for the line that holds the cursor. With KELVO_DOCS set to a folder, the window is
# kept there as screenshot-findings.png. Usage: findings_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

SCRIPT=$'] what the editor marks\ncls 255\ngoto loop\nShape 1 "ball"\nshape 1 ball\nshp 21 10 10\n:loop \nend\n'

# The pixels of the underline in a client rectangle of a fresh screenshot: its pink (#FF1493) as the
# wave's edges blend it with the white page, which no syntax colour gives.
pink_pixels() {  # X Y W H
    e2e_shot
    convert "$E2E_SHOT" -crop "$3x$4+$((CX + $1))+$((CY + $2))" +repage -depth 8 txt:- |
        awk -F'[(,)]' 'NR > 1 { r = $3; g = $4; b = $5; if (r >= 240 && r - g >= 80 && r - b >= 40) n++ }
             END { print n + 0 }'
}
status_region() { e2e_shot; e2e_region 85 332 360 16; }
marked() { [ "$(pink_pixels 0 0 500 200)" -gt 20 ]; }

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT"
e2e_wait_for 20 marked || e2e_fail "no wavy underline in the editor"
e2e_log "ok: the findings are underlined"

e2e_click 250 150  # into the editor, below the text
e2e_key ctrl+Home Down
sleep 0.5
clean=$(status_region)
e2e_key Down  # "goto loop"
sleep 0.5
[ "$(status_region)" != "$clean" ] || e2e_fail "the line of text does not change on a line with a finding"
e2e_log "ok: the line of text tells the cursor line's finding"
e2e_park_pointer

[ -z "${KELVO_DOCS:-}" ] || e2e_window_shot "$KELVO_DOCS/screenshot-findings.png"

e2e_close_window
e2e_wait_exit 20
cmp -s <(printf '%s' "${SCRIPT//$'\n'/$'\r\n'}") "$E2E_APP/fonte.txt" || e2e_fail "fonte.txt changed"
e2e_pass "the editor underlines the findings and the line of text tells the cursor line's"
