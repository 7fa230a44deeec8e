# Main menu: a bright plucked tune in C major, 8 bars at 120 bpm (16 s loop).
. "$(dirname "$0")/_lib.sh"
BEAT=0.5
render_line pluck "E5:1 G5:1 A5:1 G5:1  E5:1 D5:1 C5:2  D5:1 E5:1 G5:1 E5:1  D5:3 R:1
                   E5:1 G5:1 A5:1 C6:1  A5:1 G5:1 E5:2  D5:1 E5:1 D5:1 A4:1  C5:3 R:1" "$WORK/melody.wav"
render_line bell  "R:2 G5:0.5 A5:0.5 R:1  R:4  R:2 E5:0.5 G5:0.5 R:1  R:4
                   R:2 C6:0.5 D6:0.5 R:1  R:4  R:2 A5:0.5 G5:0.5 R:1  R:4" "$WORK/sparkle.wav"
render_line pad   "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 C4+E4+G4:4 F3+A3+C4:4 G3+B3+D4:4 C4+E4+G4:4" "$WORK/pad.wav"
render_line bass  "C3:2 G2:2 A2:2 E3:2 F2:2 C3:2 G2:2 D3:2 C3:2 G2:2 F2:2 C3:2 G2:2 D3:2 C3:2 C3:2" "$WORK/bass.wav"
render_shaker 32 "$WORK/shaker.wav"
write_music_loop -v 0.9 "$WORK/melody.wav" -v 0.25 "$WORK/sparkle.wav" -v 0.22 "$WORK/pad.wav" \
                 -v 0.6 "$WORK/bass.wav" -v 0.12 "$WORK/shaker.wav"
