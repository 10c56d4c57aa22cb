#!/usr/bin/env bash
# Signs Windows programs in place (Authenticode, SHA-256) with osslsigncode,
# when a certificate is given; without one it says that they stay unsigned
# and succeeds, so that a build without a certificate goes on. What it does
# it tells on standard error.
#
#   sign.sh FILE...
#
#   DOZEMARK_SIGN_CERT       the certificate and its chain (PEM or DER)
#   DOZEMARK_SIGN_KEY        its private key (PEM or DER)
#   DOZEMARK_SIGN_PASS_FILE  a file holding the key's password, if it has one
#   DOZEMARK_SIGN_TIMESTAMP  an RFC 3161 time-stamping server's address, so
#                            that the signature outlives the certificate
set -euo pipefail
(($#)) || { echo "usage: $0 FILE..." >&2; exit 2; }

if [ -z "${DOZEMARK_SIGN_CERT:-}" ]; then
    for file in "$@"; do
        echo "unsigned: ${file##*/} (no certificate: set DOZEMARK_SIGN_CERT and DOZEMARK_SIGN_KEY to sign)" >&2
    done
    exit 0
fi
[ -n "${DOZEMARK_SIGN_KEY:-}" ] || { echo "DOZEMARK_SIGN_CERT is set but DOZEMARK_SIGN_KEY is not" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "osslsigncode is missing: install the package osslsigncode" >&2; exit 1; }

options=(-certs "$DOZEMARK_SIGN_CERT" -key "$DOZEMARK_SIGN_KEY" -h sha256
         -n Dozemark -i https://www.example.org/dozemark/)
[ -z "${DOZEMARK_SIGN_PASS_FILE:-}" ] || options+=(-readpass "$DOZEMARK_SIGN_PASS_FILE")
[ -z "${DOZEMARK_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$DOZEMARK_SIGN_TIMESTAMP")
for file in "$@"; do
    # Signed into a copy: a failure leaves the file as it was.
    rm -f "$file.signed"
    if ! osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >"$file.sign.log" 2>&1; then
        cat "$file.sign.log" >&2
        rm -f "$file.signed" "$file.sign.log"
        echo "could not sign $file" >&2
        exit 1
    fi
    rm -f "$file.sign.log"
    chmod --reference="$file" "$file.signed"
    mv -f "$file.signed" "$file"
    echo "signed: ${file##*/}" >&2
done
