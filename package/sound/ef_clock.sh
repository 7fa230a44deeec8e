# Clock tick: two small wooden knocks, tick and tock (0.3 s).
. "$(dirname "$0")/_lib.sh"
sox -n -r $RATE -c 1 "$WORK/tick.wav" synth 0.05 sine 1900 synth 0.05 sine mix 2850 fade l 0.001 0.05 0.048 pad 0 0.1
sox -n -r $RATE -c 1 "$WORK/tock.wav" synth 0.06 sine 1400 synth 0.06 sine mix 2100 fade l 0.001 0.06 0.058 pad 0 0.09
sox "$WORK/tick.wav" "$WORK/tock.wav" "$WORK/clock.wav"
write_effect "$WORK/clock.wav" -3
