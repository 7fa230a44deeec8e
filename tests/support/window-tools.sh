# Sourced by the real-window test scripts: what they need from the system,
# or a skip (status 77) that names what is missing.

# need_tools TOOL...: every TOOL on PATH.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then echo "SKIP: $tool is not installed" >&2; exit 77; fi
  done
}

# need_python_with_pil: sets $python to a python3 that imports PIL. The
# distribution's Python has python3-pil; one earlier on PATH may not.
need_python_with_pil() {
  local candidate
  python=
  for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import PIL' 2> /dev/null; then python=$candidate; break; fi
  done
  [[ -n $python ]] || { echo "SKIP: no python3 with PIL (python3-pil)" >&2; exit 77; }
}
