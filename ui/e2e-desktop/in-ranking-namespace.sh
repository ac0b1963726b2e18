#!/usr/bin/env bash
# in-ranking-namespace.sh COMMAND...: runs COMMAND as root in a private mount and network
# namespace in which www.nexon.com and msavatar1.nexon.net are 127.0.0.1, answered on port 443
# by tests/support/https_server.py with a fresh test CA that the system CA bundle then holds.
# COMMAND sees CORVANEL_RANKING_ROUTES (the server's routes file, empty at start) and
# CORVANEL_RANKING_REQUESTS (its request log). Nothing leaves the namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
support=$here/../../tests/support

if [[ ${CORVANEL_IN_RANKING_NAMESPACE:-} != 1 ]]; then
  if [[ $(id -u) != 0 ]]; then
    echo "in-ranking-namespace.sh: needs root (unshare and bind mounts)" >&2
    exit 1
  fi
  exec unshare --mount --net --propagation private -- env CORVANEL_IN_RANKING_NAMESPACE=1 "$here/in-ranking-namespace.sh" "$@"
fi

ip link set lo up
work=$(mktemp -d /tmp/corvanel-rankings-XXXXXX)
server=
cleanup() {
  local status=$?
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

"$support/make_test_ca.sh" "$work" www.nexon.com msavatar1.nexon.net
cat /etc/ssl/certs/ca-certificates.crt "$work/ca.pem" >"$work/ca-bundle.crt"
printf '127.0.0.1 localhost www.nexon.com msavatar1.nexon.net\n::1 localhost\n' >"$work/hosts"
mount --bind "$work/hosts" /etc/hosts
mount --bind "$work/ca-bundle.crt" /etc/ssl/certs/ca-certificates.crt

echo '{"routes": {}}' >"$work/routes.json"
/usr/bin/python3 "$support/https_server.py" --cert "$work/server.pem" --key "$work/server.key" \
  --routes "$work/routes.json" --port 443 --port-file "$work/port" --log "$work/requests.log" &
server=$!
for _ in $(seq 300); do
  [[ -s $work/port ]] && break
  kill -0 "$server" 2>/dev/null || { echo "in-ranking-namespace.sh: the server did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s $work/port ]] || { echo "in-ranking-namespace.sh: the server did not start" >&2; exit 1; }

CORVANEL_RANKING_ROUTES=$work/routes.json CORVANEL_RANKING_REQUESTS=$work/requests.log "$@"
