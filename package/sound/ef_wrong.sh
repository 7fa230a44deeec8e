# Wrong answer: a gentle falling "uh-oh", E4 then C4 on a soft triangle (0.42 s).
. "$(dirname "$0")/_lib.sh"
sox -n -r $RATE -c 1 "$WORK/uh.wav" synth 0.16 triangle %-5 lowpass 1800 fade h 0.01 0.16 0.05
sox -n -r $RATE -c 1 "$WORK/oh.wav" synth 0.26 triangle %-9 tremolo 7 35 lowpass 1800 fade h 0.01 0.26 0.16
sox "$WORK/uh.wav" "$WORK/oh.wav" "$WORK/wrong.wav"
write_effect "$WORK/wrong.wav" -6
