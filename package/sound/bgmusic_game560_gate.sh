# Book selection: a calm plucked tune in F major, 8 bars at 120 bpm (16 s loop).
. "$(dirname "$0")/_lib.sh"
BEAT=0.5
render_line pluck "F4:1 A4:1 C5:1 A4:1  Bb4:1 C5:1 D5:2  C5:1 A4:1 G4:1 A4:1  F4:3 R:1
                   A4:1 C5:1 F5:1 D5:1  C5:1 A4:1 G4:2  A4:1 Bb4:1 G4:1 E4:1  F4:3 R:1" "$WORK/melody.wav"
render_line bell  "R:3 C6:1  R:3 F5:1  R:3 E5:1  R:2 A5:0.5 G5:0.5 F5:1
                   R:3 A5:1  R:3 E5:1  R:3 G5:1  R:2 C6:0.5 A5:0.5 F5:1" "$WORK/sparkle.wav"
render_line pad   "F3+A3+C4:4 Bb3+D4+F4:4 C4+E4+G4:4 F3+A3+C4:4 F3+A3+C4:4 C4+E4+G4:4 C3+E3+Bb3:4 F3+A3+C4:4" "$WORK/pad.wav"
render_line bass  "F2:2 C3:2 Bb2:2 F2:2 C3:2 G2:2 F2:2 C3:2 F2:2 A2:2 C3:2 G2:2 C3:2 E2:2 F2:2 F2:2" "$WORK/bass.wav"
render_shaker 32 "$WORK/shaker.wav"
write_music_loop -v 0.9 "$WORK/melody.wav" -v 0.2 "$WORK/sparkle.wav" -v 0.22 "$WORK/pad.wav" \
                 -v 0.6 "$WORK/bass.wav" -v 0.08 "$WORK/shaker.wav"
