#!/usr/bin/env bash
# Builds the game for the browser (the web preset) and serves its page:
#   ./scripts/serve-web.sh              http://127.0.0.1:8000/ for a browser on this machine
#   ./scripts/serve-web.sh --lan        also to the local network, for a phone on the same Wi-Fi
#   ./scripts/serve-web.sh --port 8080  another port
# It sends the compressed copies and the cache headers (scripts/serve_page.py). Stop it with Ctrl+C.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

host=127.0.0.1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) host=0.0.0.0 ;;
    --port)
      [ $# -ge 2 ] || { echo "serve-web: --port needs a number" >&2; exit 2; }
      port="$2"
      shift
      ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "serve-web: unknown argument $1 (--lan, --port N)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in
  ''|*[!0-9]*) echo "serve-web: --port takes a number, not \"$port\"" >&2; exit 2 ;;
esac

(
  cd "$root"
  scripts/setup.sh
  cmake --preset web
  cmake --build --preset web --parallel "$(nproc)"
) >&2

page="$root/build/web/page"
echo "serve-web: the game is at http://127.0.0.1:$port/" >&2
if [ "$host" = 0.0.0.0 ]; then
  # The addresses a phone on the same network can use. A phone's browser keeps no offline copy
  # of a page served over plain http from another machine; the game itself runs the same.
  for a in $(hostname -I 2>/dev/null); do
    case "$a" in *:*) ;; *) echo "serve-web: on the network: http://$a:$port/" >&2 ;; esac
  done
fi
exec python3 -B "$root/scripts/serve_page.py" "$page" --host "$host" --port "$port"
