# Button click: a short rising "pop" with a soft bell on top (0.12 s).
. "$(dirname "$0")/_lib.sh"
sox -n -r $RATE -c 1 "$WORK/pop.wav" synth 0.12 sine 600:1400 synth 0.12 sine mix 1760 fade q 0.002 0.12 0.1
write_effect "$WORK/pop.wav" -4
