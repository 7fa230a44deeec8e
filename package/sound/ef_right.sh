# A sheet is saved: two bright bell notes rising a fifth, C6 then G6 (0.45 s).
. "$(dirname "$0")/_lib.sh"
sox -n -r $RATE -c 1 "$WORK/ding.wav" synth 0.18 sine %15 synth 0.18 sine mix %27 fade q 0.003 0.18 0.14
sox -n -r $RATE -c 1 "$WORK/dong.wav" synth 0.27 sine %22 synth 0.27 sine mix %34 fade q 0.003 0.27 0.22
sox "$WORK/ding.wav" "$WORK/dong.wav" "$WORK/right.wav"
write_effect "$WORK/right.wav" -5
