#!/usr/bin/env bash
# Handler sections in a real X server: arrow keys move a sprite through the key section, left presses
# paint a sprite through the left-button section. Usage: events_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

BLACK=000000 WHITE=FFFFFF BLUE=0000FF GREEN=00FF00

e2e_setup
convert -size 16x16 xc:blue -type TrueColor BMP3:"$E2E_DIR/ball.bmp" || e2e_fail "cannot make ball.bmp"
# A green square in a magenta frame: the frame is the key colour and must be left out.
convert -size 10x10 xc:magenta -fill lime -draw 'rectangle 2,2 7,7' BMP3:"$E2E_DIR/dot.bmp" ||
    e2e_fail "cannot make dot.bmp"

# --- Arrow keys: register 2 gets the virtual-key codes 37 to 40, the section moves the ball 20 pixels.
e2e_start_kelvo "$1" ']arrow keys move the ball
shape 1 "ball"
let #10 100
let #11 60
kpress on
goto draw
@keypr
if= #2 37 left
if= #2 38 up
if= #2 39 right
if= #2 40 down
goto draw
:left
sub #10 20
goto draw
:up
sub #11 20
goto draw
:right
add #10 20
goto draw
:down
add #11 20
:draw
cls 0
shp 1 #10 #11
end
' "$E2E_DIR/ball.bmp"

# ball_at X Y: the 16 by 16 ball covers (X, Y) to (X+15, Y+15) and nothing just outside it.
ball_at() {
    local x=$1 y=$2
    e2e_expect_pixels "$3: ball at ($x,$y)" \
        "$x" "$y" $BLUE $((x + 15)) $((y + 15)) $BLUE \
        $((x - 1)) $((y + 8)) $BLACK $((x + 16)) $((y + 8)) $BLACK \
        $((x + 8)) $((y - 1)) $BLACK $((x + 8)) $((y + 16)) $BLACK
}

e2e_press_run
ball_at 100 60 "the main program draws the ball"
e2e_key Right Right
ball_at 140 60 "Right twice"
e2e_expect_pixels "the old place is cleared" 108 68 $BLACK
e2e_key Down
ball_at 140 80 "Down"
e2e_key Left
ball_at 120 80 "Left"
e2e_key Up Up Up
ball_at 120 20 "Up three times"
# Keys are handled in order: once Right has moved the ball, "a" and Space have been handled too.
e2e_key a space Right
ball_at 140 20 "other keys do not move the ball, Right after them does"
e2e_error_box_shown && e2e_fail "an error box is shown after the key presses"
e2e_close_window
e2e_wait_exit 30

# --- Left presses: registers 5 and 6 get the press position, the section draws the dot there.
e2e_start_kelvo "$1" ']left presses paint a dot
shape 1 "dot"
mouse on
cls 16777215
end
@btlft
shp 1 #5 #6
end
' "$E2E_DIR/dot.bmp"

e2e_press_run
e2e_expect_pixels "the main program clears the screen white" 50 40 $WHITE 300 200 $WHITE 511 319 $WHITE

# dot_at X Y WHAT: the green middle of a dot drawn at (X, Y), its magenta frame left out.
dot_at() {
    local x=$1 y=$2
    e2e_expect_pixels "$3: dot at ($x,$y)" \
        $((x + 2)) $((y + 2)) $GREEN $((x + 7)) $((y + 7)) $GREEN \
        "$x" "$y" $WHITE $((x + 9)) $((y + 9)) $WHITE $((x + 1)) $((y + 4)) $WHITE
}

e2e_click 50 40
dot_at 50 40 "first left press"
e2e_click 300 200
dot_at 300 200 "second left press"
dot_at 50 40 "the first dot stays"
# The right-button hook is off ("mouse on" switches on the left one only): nothing is drawn.
e2e_click 400 100 3
e2e_click 120 250
dot_at 120 250 "a left press after the right press"
e2e_expect_pixels "the right press painted nothing" 404 104 $WHITE
e2e_error_box_shown && e2e_fail "an error box is shown after the presses"
e2e_close_window
e2e_wait_exit 30

e2e_pass "arrow keys move the sprite through @keypr; left presses paint through @btlft"
