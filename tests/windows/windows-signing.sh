#!/bin/sh
# packaging/sign.sh signs each program with a throwaway certificate made
# here, as osslsigncode verifies when told to trust that certificate; a
# program changed after signing fails. Without a certificate it says the
# program stays unsigned and leaves it as it was; with a certificate but no
# key it fails and leaves it as it was. A key with a password is read from
# the password file.
#
# windows-signing.sh SIGN_SH WORK_DIR PROGRAM...
set -eu
sign=$1 dir=$2
shift 2
fail() { echo "$*" >&2; exit 1; }

rm -rf "$dir"
mkdir -p "$dir"
unset DOZEMARK_SIGN_CERT DOZEMARK_SIGN_KEY DOZEMARK_SIGN_PASS_FILE DOZEMARK_SIGN_TIMESTAMP
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Dozemark test signer" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>"$dir/openssl.log" || { cat "$dir/openssl.log" >&2; exit 1; }
echo "a password" >"$dir/password.txt"
openssl pkey -in "$dir/key.pem" -aes256 -passout "file:$dir/password.txt" -out "$dir/locked-key.pem"

verify() {
    osslsigncode verify -CAfile "$dir/cert.pem" -in "$1" >"$dir/verify.txt" 2>&1
}

for program in "$@"; do
    name=${program##*/}
    copy=$dir/$name
    cp "$program" "$copy"
    "$sign" "$copy" 2>"$dir/said.txt" || fail "sign.sh failed without a certificate"
    grep -q "unsigned: $name" "$dir/said.txt" || fail "sign.sh did not say $name stays unsigned: $(cat "$dir/said.txt")"
    cmp -s "$program" "$copy" || fail "sign.sh changed $name without a certificate"
    ! verify "$copy" || fail "an unsigned $name verifies"

    if DOZEMARK_SIGN_CERT=$dir/cert.pem "$sign" "$copy" 2>"$dir/said.txt"; then
        fail "sign.sh succeeded with a certificate but no key"
    fi
    cmp -s "$program" "$copy" || fail "sign.sh changed $name with no key"

    DOZEMARK_SIGN_CERT=$dir/cert.pem DOZEMARK_SIGN_KEY=$dir/key.pem "$sign" "$copy" 2>"$dir/said.txt" \
        || fail "sign.sh failed: $(cat "$dir/said.txt")"
    verify "$copy" || fail "$name does not verify: $(cat "$dir/verify.txt")"
    grep -q "Signature verification: ok" "$dir/verify.txt" || fail "$(cat "$dir/verify.txt")"
    grep -q "Subject: /CN=Dozemark test signer" "$dir/verify.txt" || fail "$name is signed by another: $(cat "$dir/verify.txt")"

    # A byte changed halfway through: the digest no longer matches.
    cp "$copy" "$dir/changed.exe"
    python3 - "$dir/changed.exe" <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(0, 2)
    f.seek(f.tell() // 2)
    byte = f.read(1)
    f.seek(-1, 1)
    f.write(bytes([byte[0] ^ 0xFF]))
PY
    ! verify "$dir/changed.exe" || fail "$name changed after signing still verifies"

    cp "$program" "$copy"
    DOZEMARK_SIGN_CERT=$dir/cert.pem DOZEMARK_SIGN_KEY=$dir/locked-key.pem \
        DOZEMARK_SIGN_PASS_FILE=$dir/password.txt "$sign" "$copy" 2>"$dir/said.txt" \
        || fail "sign.sh failed with a locked key: $(cat "$dir/said.txt")"
    verify "$copy" || fail "$name signed with a locked key does not verify: $(cat "$dir/verify.txt")"
    echo "signed and verified: $name"
done
