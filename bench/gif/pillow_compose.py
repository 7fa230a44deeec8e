"""Composes every frame of each GIF to RGBA with Pillow, REPEATS times over
the files, and prints the frame count and the seconds spent (measured inside
this process, so interpreter start-up is not counted).

    python3 pillow_compose.py REPEATS FILE...
"""
import json
import sys
import time

from PIL import Image


def main(argv):
    repeats = int(argv[1])
    files = argv[2:]
    frames = 0
    start = time.perf_counter()
    for _ in range(repeats):
        for name in files:
            with Image.open(name) as im:
                for i in range(im.n_frames):
                    im.seek(i)
                    im.convert("RGBA")
                    frames += 1
    seconds = time.perf_counter() - start
    print(json.dumps({"frames": frames, "seconds": seconds}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
