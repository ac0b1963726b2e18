#!/usr/bin/env bash
# Runs update.e2e.mjs in a private network and mount namespace (as root): lo up, a local HTTPS
# update site on 127.0.0.1:443 named updates.corvanel.test in a bind-mounted hosts file, and a
# CA bundle holding only the test CA bind-mounted over the system's, so nothing reaches out.
set -euo pipefail
cd "$(dirname "$0")/../../.."
if [[ ${1:-} != --inside ]]; then
  exec unshare --mount --net --propagation private "$0" --inside
fi
ip link set lo up
site=$(mktemp -d /tmp/corvanel-update-site-XXXXXX)
server=
cleanup() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$site"
}
trap cleanup EXIT
tests/support/make_test_ca.sh "$site/tls" updates.corvanel.test
{ cat /etc/hosts; echo "127.0.0.1 updates.corvanel.test"; } >"$site/hosts"
cp "$site/tls/ca.pem" "$site/ca-certificates.crt"
mount --bind "$site/hosts" /etc/hosts
mount --bind "$site/ca-certificates.crt" /etc/ssl/certs/ca-certificates.crt
echo '{"routes": {}}' >"$site/routes.json"
python3 tests/support/https_server.py --cert "$site/tls/server.pem" --key "$site/tls/server.key" \
  --routes "$site/routes.json" --port 443 --bind 127.0.0.1 --port-file "$site/port" 2>"$site/server.log" &
server=$!
for _ in $(seq 300); do [[ -s $site/port ]] && break; sleep 0.1; done
[[ -s $site/port ]] || { echo "update-namespace.sh: the update site did not start" >&2; cat "$site/server.log" >&2; exit 1; }
CORVANEL_UPDATE_SITE=$site node ui/e2e-desktop/update/update.e2e.mjs
