#!/bin/sh
# make_test_ca.sh OUTDIR [HOST...]: a throw-away certificate authority and one server certificate
# for the given host names plus 127.0.0.1 and localhost, valid for two days.
# Writes OUTDIR/ca.pem (trust this), OUTDIR/server.pem and OUTDIR/server.key (serve with these).
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [HOST...]" >&2
  exit 2
fi
out=$1
shift
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names="DNS:localhost,IP:127.0.0.1"
for host in "$@"; do names="$names,DNS:$host"; done

openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
  -subj "/CN=Corvanel Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$work/ca.key" -out "$out/ca.pem" 2>/dev/null

openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
  -subj "/CN=${1:-localhost}" -keyout "$out/server.key" -out "$work/server.csr" 2>/dev/null

cat >"$work/server.ext" <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=$names
EXT

openssl x509 -req -in "$work/server.csr" -CA "$out/ca.pem" -CAkey "$work/ca.key" -set_serial "0x$(openssl rand -hex 8)" \
  -days 2 -extfile "$work/server.ext" -out "$out/server.pem" 2>/dev/null
chmod 600 "$out/server.key"
