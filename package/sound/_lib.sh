# Shared helpers of the sound recipes: tiny scores rendered note by note with
# sox, mixed, and written as mp3. Sourced by each recipe; $1 of the recipe is
# the mp3 to write. Every step is deterministic, so rebuilds give equal files.
set -eu

RATE=44100
OUT=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
NOTE_SEQ=0

# Plucked strings, noise and dither draw random numbers; the fixed seed keeps
# every build of a recipe byte for byte the same.
sox() { command sox -R "$@"; }

# Semitones from A4 (440 Hz) for a note name such as C5, Fs4 or Bb3.
semitones() {
  local letter octave s
  letter=${1%%[0-9]*}
  octave=${1#"$letter"}
  case $letter in
    C) s=-9 ;; Cs|Db) s=-8 ;; D) s=-7 ;; Ds|Eb) s=-6 ;; E) s=-5 ;; F) s=-4 ;;
    Fs|Gb) s=-3 ;; G) s=-2 ;; Gs|Ab) s=-1 ;; A) s=0 ;; As|Bb) s=1 ;; B) s=2 ;;
    *) echo "unknown note $1" >&2; exit 1 ;;
  esac
  echo $((s + (octave - 4) * 12))
}

seconds() { awk -v b="$1" -v beat="$BEAT" 'BEGIN { printf "%.6f", b * beat }'; }

silence() { sox -n -r $RATE -c 1 "$2" trim 0 "$1"; }

# One pitch of LEN seconds in VOICE into FILE. Each voice dies away inside its
# own length, so a loop boundary never cuts a sounding note.
voice_note() {
  local voice=$1 len=$2 s file=$4
  s=$(semitones "$3")
  case $voice in
    pluck) sox -n -r $RATE -c 1 "$file" synth "$len" pluck %$s lowpass 5000 fade l 0.004 "$len" "$len" ;;
    bell)  sox -n -r $RATE -c 1 "$file" synth "$len" sine %$s synth "$len" sine mix %$((s + 12)) \
             gain -6 fade l 0.003 "$len" "$len" ;;
    bass)  sox -n -r $RATE -c 1 "$file" synth "$len" sine %$s synth "$len" triangle mix %$s \
             gain -6 lowpass 600 fade h 0.01 "$len" 0.12 ;;
    pad)   sox -n -r $RATE -c 1 "$file" synth "$len" triangle %$s lowpass 1400 fade h 0.25 "$len" 0.4 ;;
    *) echo "unknown voice $voice" >&2; exit 1 ;;
  esac
}

# Renders a score ("NOTE:BEATS ...", chords as C4+E4+G4, R for a rest) in VOICE into FILE.
render_line() {
  local voice=$1 score=$2 file=$3 parts="" token part len pitches chord pitch
  for token in $score; do
    NOTE_SEQ=$((NOTE_SEQ + 1))
    part="$WORK/n$NOTE_SEQ.wav"
    len=$(seconds "${token#*:}")
    pitches=${token%%:*}
    if [ "$pitches" = R ]; then
      silence "$len" "$part"
    else
      chord=""
      for pitch in $(echo "$pitches" | tr '+' ' '); do
        NOTE_SEQ=$((NOTE_SEQ + 1))
        voice_note "$voice" "$len" "$pitch" "$WORK/p$NOTE_SEQ.wav"
        chord="$chord $WORK/p$NOTE_SEQ.wav"
      done
      set -- $chord
      if [ $# -gt 1 ]; then sox -m $chord "$part"; else mv "$1" "$part"; fi
    fi
    parts="$parts $part"
  done
  sox $parts "$file"
}

# A soft shaker on every off-beat for COUNT beats.
render_shaker() {
  local count=$1 file=$2 hit half rest
  hit="$WORK/shaker_hit.wav"
  half=$(seconds 0.5)
  rest=$(awk -v h="$half" 'BEGIN { printf "%.6f", h - 0.05 }')
  sox -n -r $RATE -c 1 "$hit" synth 0.05 pinknoise highpass 5000 fade l 0.002 0.05 0.045 pad "$half" "$rest"
  sox "$hit" "$file" repeat $((count - 1))
}

# lame records the encoder delay and padding in its info frame, so players
# that honour it (mpg123) loop the music without a gap.
encode_mp3() {
  lame --quiet --noreplaygain -m m -b "$2" "$1" "$OUT.part.mp3"
  mv "$OUT.part.mp3" "$OUT"
}

# Mixes the given layers ("-v VOLUME FILE" triples, all of one length), adds a little room, and writes
# a seamless loop: the mix is played twice through the reverb and the second
# pass kept, so the tail of the end already sounds under the beginning.
write_music_loop() {
  length=$(soxi -D "$3")
  sox -m "$@" "$WORK/mix.wav"
  sox "$WORK/mix.wav" "$WORK/mix.wav" "$WORK/twice.wav"
  sox "$WORK/twice.wav" "$WORK/room.wav" reverb 30 50 70 gain -n -4
  sox "$WORK/room.wav" "$WORK/loop.wav" trim "$length" "$length"
  encode_mp3 "$WORK/loop.wav" 96
}

# Writes a short effect from a wav, levelled to a gentle peak.
write_effect() {
  sox "$1" "$WORK/levelled.wav" gain -n "${2:--3}"
  encode_mp3 "$WORK/levelled.wav" 128
}
