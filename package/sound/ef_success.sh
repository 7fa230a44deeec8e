# A searched character's sheet is saved: a quick rising arpeggio C5 E5 G5 C6 on a soft bell (0.6 s).
. "$(dirname "$0")/_lib.sh"
parts=""
for s in 3 7 10 15; do
  sox -n -r $RATE -c 1 "$WORK/n$s.wav" synth 0.12 sine %$s synth 0.12 sine mix %$((s + 12)) fade q 0.003 0.12 0.09
  parts="$parts $WORK/n$s.wav"
done
sox -n -r $RATE -c 1 "$WORK/tail.wav" synth 0.14 sine %15 synth 0.14 sine mix %27 fade q 0.003 0.14 0.13
sox $parts "$WORK/tail.wav" "$WORK/success.wav"
write_effect "$WORK/success.wav" -5
