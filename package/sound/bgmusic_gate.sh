# Module selection: a skipping bell tune in G major, 8 bars at about 133 bpm (14.4 s loop).
. "$(dirname "$0")/_lib.sh"
BEAT=0.45
render_line bell  "G4:0.5 B4:0.5 D5:1 B4:1 D5:1  E5:1 D5:1 B4:2  C5:1 E5:1 D5:1 B4:1  A4:3 R:1
                   G4:0.5 B4:0.5 D5:1 G5:1 E5:1  D5:1 B4:1 A4:2  B4:1 A4:1 E4:1 A4:1  G4:3 R:1" "$WORK/melody.wav"
render_line pluck "R:1 D5:1 R:1 D5:1  R:1 B4:1 R:1 B4:1  R:1 G4:1 R:1 G4:1  R:1 Fs4:1 R:1 Fs4:1
                   R:1 D5:1 R:1 D5:1  R:1 E4:1 R:1 E4:1  R:1 Fs4:1 R:1 Fs4:1  R:1 D4:1 R:1 D4:1" "$WORK/offbeat.wav"
render_line pad   "G3+B3+D4:4 E3+G3+B3:4 C4+E4+G4:4 D3+Fs3+A3:4 G3+B3+D4:4 C3+E3+G3:4 D3+Fs3+A3:4 G3+B3+D4:4" "$WORK/pad.wav"
render_line bass  "G2:2 D3:2 E2:2 B2:2 C3:2 G2:2 D3:2 A2:2 G2:2 D3:2 C3:2 G2:2 D3:2 A2:2 G2:2 G2:2" "$WORK/bass.wav"
render_shaker 32 "$WORK/shaker.wav"
write_music_loop -v 0.85 "$WORK/melody.wav" -v 0.3 "$WORK/offbeat.wav" -v 0.2 "$WORK/pad.wav" \
                 -v 0.6 "$WORK/bass.wav" -v 0.12 "$WORK/shaker.wav"
