#!/usr/bin/env bash
# The same play through real windows, once with the Linux program and once with the Windows one
# under Wine, each on a virtual display of its own: the cover shows, a matching pair is made with
# real clicks, a learner is added and the test saved. The learners' files of the two must be the
# same bytes, so a class folder moves between the systems without loss.
#   play.sh LINUX-PROGRAM WINDOWS-FOLDER SCREENSHOTS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/lib.bash"
run_in_xvfb "$0" "$@"
linux=$1
windows=$2
shots=$3
mkdir -p "$shots"
m=64

# One copy of the program in a folder of its own; sets $dir and $pid.
start() {
    local system=$1
    dir=$(mktemp -d)
    if [ "$system" = linux ]; then
        cp "$linux" "$(dirname "$linux")"/*.wav "$(dirname "$linux")"/*.so "$dir/" 2>/dev/null || true
        (cd "$dir" && TMPDIR="$dir" exec ./kotonohamaru) &
    else
        cp -r "$windows"/. "$dir/"
        # A Wine left running from the unit tests, which have no display, would put the window
        # on none: this display's own.
        wineserver -k 2>/dev/null || true
        (cd "$dir" && exec wine64 ./kotonohamaru.exe) &
    fi
    pid=$!
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$1" = linux ] || wineserver -k 2>/dev/null || true
    wait_for 20 window_gone 'ことのは丸' || true
}

# What the first slot shows: white (a card face up), grey (the card chosen) or cover (a pair has
# left it and its cover shows).
first_slot() {
    case "$(pixel_now "$shots/$system-slot.png" 8 200)" in
        *255,255,255*|*FFFFFF*|*ffffff*|*white*) echo white ;;
        *192,192,192*|*C0C0C0*|*c0c0c0*|*gray75*|*grey75*|*silver*) echo grey ;;
        *) echo cover ;;
    esac
}
record_changed() { [ "$(od -c "$dir/hana.dat")" != "$1" ]; }
first_slot_is() { [ "$(first_slot)" = "$1" ]; }
first_slot_not_grey() { ! first_slot_is grey; }
# The slots whose card is written in the other colour than the first slot's.
other_colour_slots() {
    local shot="$shots/$system-board.png" slot x y first= colour
    import -window root "$shot"
    for slot in $(seq 0 11); do
        x=$((3 * (slot % 4) * m + 16))
        y=$(((3 + 3 * (slot / 4)) * m + 16))
        colour=$(convert "$shot" -crop "160x160+$x+$y" +repage -fill black +opaque 'rgb(0,0,255)' \
            -format '%[fx:maxima.b > 0.5 ? 1 : 0]' info:)
        if [ "$slot" -eq 0 ]; then
            first=$colour
        elif [ "$colour" != "$first" ]; then
            echo "$slot"
        fi
    done
}
slot_centre() { echo $(((3 * ($1 % 4)) * m + 3 * m / 2)) $(((3 + 3 * ($1 / 4)) * m + 3 * m / 2)); }

play() {
    system=$1
    # The cover, then the matching game at grade 3.
    start "$system"
    open_game_from_cover 300 380 "matching screen ($system)"
    import -window root "$shots/$system-cover-to-matching.png"
    xdotool mousemove $((5 * m)) $((10 * m)) click 1
    wait_for 30 first_slot_is white || fail "$system: the board did not show after choosing a grade"
    # Where the cards lie is random, and a page lasts ten seconds: the first card is tried only
    # against the cards of the other colour (a kanji is red, a reading blue), as a child would,
    # until a pair leaves the first slot. A page that runs out of time is answered and played again.
    local other found= attempt
    for attempt in 1 2 3; do
        for other in $(other_colour_slots); do
            # shellcheck disable=SC2046
            xdotool mousemove $(slot_centre 0) click 1
            # shellcheck disable=SC2046
            xdotool mousemove $(slot_centre "$other") click 1
            # Grey until the pair is judged: then the cover, or white again after the pause.
            wait_for 10 first_slot_not_grey || true
            if first_slot_is cover; then
                found=$other
                break 2
            fi
        done
        # Out of time: "おしかったね。" is answered, and the page comes again, shuffled anew.
        xdotool key Return
        wait_for 10 first_slot_is white || fail "$system: the page did not come again"
    done
    [ -n "$found" ] || fail "$system: no card made a pair with the first"
    import -window root "$shots/$system-pair.png"
    echo "$system: cover shown, a pair made with slots 0 and $found"
    stop "$system"

    # A learner through learner selection, then the test ended with saving at once.
    start "$system"
    if [ "$system" = windows ]; then export LEARNERS_SETTLE_SECONDS=4; else unset LEARNERS_SETTLE_SECONDS; fi
    add_learner hana 1
    wait_window 'ことのは丸　Ver 3$' 20 >/dev/null || fail "$system: the test screen did not open"
    local added
    added=$(od -c "$dir/hana.dat")
    import -window root "$shots/$system-test.png"
    # "おわり" at (0.2, 9) masu in the side panel; the question's default button is Yes.
    xdotool mousemove $((12 * m + 2 * m)) $((9 * m + m / 2)) click 1
    box=$(wait_window '終わりにします。' 20) || fail "$system: the save question did not appear"
    sleep 1
    import -window root "$shots/$system-save-question.png"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) click 1 key Return
    # The cover has the test screen's title, so its window alone says nothing: the record written
    # by the save says the test has ended (Wine takes its time over the lock and the write).
    wait_for 20 record_changed "$added" || fail "$system: the test's save did not write the record"
    wait_window 'ことのは丸　Ver 3$' 20 >/dev/null || fail "$system: the cover screen did not come back"
    mkdir -p "$shots/$system-files"
    cp "$dir"/*.dat "$shots/$system-files/"
    stop "$system"
    rm -rf "$dir"
    echo "$system: learner hana added, the test saved"
}

play linux
play windows
for f in "$shots"/linux-files/*; do
    name=$(basename "$f")
    cmp "$f" "$shots/windows-files/$name" || fail "$name differs: $(od -c "$f" | head -2) against $(od -c "$shots/windows-files/$name" | head -2)"
done
[ "$(ls "$shots/linux-files")" = "$(ls "$shots/windows-files")" ] || fail "the two wrote different files"
echo "the learners' files of the Windows program are byte for byte those of the Linux program: $(ls "$shots/linux-files" | tr '\n' ' ')"
