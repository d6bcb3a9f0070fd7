#!/usr/bin/env bash
# A lost level in a window, played by the bot: the second-chance offer, the test ad's card over
# the whole window while the app is paused, then the level going on. A headless run first wins
# ten levels, so the weak bot meets a level it loses; the window run must show the card (a
# screenshot taken while it is up is the card's dark backdrop), earn the reward, continue, and
# quit cleanly.
#
#   window_ads.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing or Xvfb cannot start.
# SPLITFIRE_KEEP_SHOTS=1 keeps the temporary folder (screenshots, logs) and prints its path.

set -u

game=${1:?usage: window_play.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }

source "$(dirname "$0")/harness.bash"
window_harness_begin window 1080x1920x24 97 130 identify convert import


# ---- Ten levels won headless, so the window run starts at a level the weak bot loses -----------

data="$work/data"
mkdir -p "$data"
if ! "$game" --headless --autoplay --levels 10 --seed 1 --data-dir "$data" >"$work/setup.log" 2>&1; then
    fail "the headless run that wins ten levels failed: $(tail -n 3 "$work/setup.log")"
    exit 1
fi

# ---- The window run -------------------------------------------------------------------------

"$game" --autoplay --bot-skill 0.3 --levels 1 --seed 3 --data-dir "$data" \
    --screenshot "$work/end.png" >"$work/run.log" 2>&1 &
game_pid=$!
wait_for_window || fail "no window titled Splitfire appeared"

shown=0
for _ in $(seq 900); do
    if grep -q '^info: Ads: test rewarded video shown$' "$work/run.log"; then
        shown=1
        break
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ $shown == 0 ]]; then
    fail "no test ad was shown: $(tail -n 5 "$work/run.log")"
elif [[ -n $window ]]; then
    sleep 1.5  # the card is up for 5 s
    import -window "$window" "$work/card.png" 2>/dev/null
    mean=$(convert "$work/card.png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 1)
    colours=$(identify -format '%k' "$work/card.png" 2>/dev/null || echo 0)
    # The card: a dark backdrop with a few lines of text, where the field is a bright sky.
    if awk -v m="$mean" -v c="$colours" 'BEGIN { exit !(m + 0 < 0.2 && c + 0 > 20) }'; then
        echo "ok: the test ad's card fills the window (mean grey $mean, $colours colours)"
    else
        fail "the window under the ad does not look like the card (mean grey $mean, $colours colours)"
    fi
fi

for _ in $(seq 1200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end its level within two minutes"
else
    wait "$game_pid"
    status=$?
    game_pid=""
    [[ $status == 0 ]] || fail "the game exited $status: $(tail -n 5 "$work/run.log")"
fi
for line in 'HandleUserEarnedSecondChanceReward event received' \
    'Ads: test rewarded video closed, watched to the end' \
    'Autoplay: the level goes on after the second chance'; do
    if grep -q "^info: $line\$" "$work/run.log"; then
        echo "ok: $line"
    else
        fail "the log lacks '$line'"
    fi
done

[[ $failed == 0 ]] || exit 1
echo "ok: window ads"
