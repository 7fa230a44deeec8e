# Game button: two quick plucked notes going up, C6 then G6 (0.26 s).
. "$(dirname "$0")/_lib.sh"
sox -n -r $RATE -c 1 "$WORK/a.wav" synth 0.1 pluck %15 fade l 0.002 0.1 0.09
sox -n -r $RATE -c 1 "$WORK/b.wav" synth 0.16 pluck %22 fade l 0.002 0.16 0.15
sox "$WORK/a.wav" "$WORK/b.wav" "$WORK/up.wav"
write_effect "$WORK/up.wav" -3
