#!/bin/sh
# Packs the app as Gradle would lay it out, but without any code: the
# manifest, the resources and every file of resources/ as assets, packed
# with aapt, aligned with zipalign, signed with apksigner with a key made on
# the spot and verified; then reads back what Android reads first.
# Usage: apk_packaging_check.sh REPOSITORY SCRATCH
set -eu
root=$1
scratch=$2
app=$root/proj.android/app
framework=/usr/share/android-framework-res/framework-res.apk

unavailable() {
    if [ -n "${CI:-}" ]; then
        echo "cannot check the APK's packaging: $1" >&2
        exit 1
    fi
    echo "skipped: $1"
    exit 0
}
for tool in aapt zipalign apksigner keytool; do
    command -v "$tool" >/dev/null || unavailable "no $tool; tools/install-deps installs it"
done
[ -f "$framework" ] || unavailable "no $framework; tools/install-deps installs android-framework-res"

fail() {
    echo "APK packaging check failed: $1" >&2
    exit 1
}
echo "This APK holds no code (no classes.dex, no native library): it checks the packaging, not the app."

# What Gradle takes from app/build.gradle.
setting() {
    value=$(sed -n "s/^ *$1 '*\([^' ]*\)'*$/\1/p" "$app/build.gradle" | head -n 1)
    [ -n "$value" ] || fail "no $1 in app/build.gradle"
    echo "$value"
}
package=$(setting namespace)
min_sdk=$(setting minSdk)

rm -rf "$scratch"
mkdir -p "$scratch"
# Gradle writes the namespace into the manifest as its package.
sed "s|<manifest |<manifest package=\"$package\" |" "$app/src/main/AndroidManifest.xml" >"$scratch/AndroidManifest.xml"
aapt package -f -M "$scratch/AndroidManifest.xml" -S "$app/src/main/res" -A "$root/resources" -I "$framework" \
    --min-sdk-version "$min_sdk" --target-sdk-version "$(setting targetSdk)" \
    --version-code "$(setting versionCode)" --version-name "$(setting versionName)" \
    -F "$scratch/unaligned.apk" || fail "aapt cannot pack the app"
zipalign -f -p 4 "$scratch/unaligned.apk" "$scratch/aligned.apk" || fail "zipalign cannot align it"
zipalign -c -p 4 "$scratch/aligned.apk" || fail "the aligned APK is not aligned"

# A throwaway key, and a password nobody knows, for this run only.
POCKET_KEY_PASSWORD=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export POCKET_KEY_PASSWORD
keytool -genkeypair -keystore "$scratch/throwaway.p12" -storetype PKCS12 -storepass:env POCKET_KEY_PASSWORD \
    -alias throwaway -keyalg RSA -keysize 2048 -validity 1 -dname "CN=Pocket Clinic packaging check" \
    >/dev/null 2>&1 || fail "keytool cannot make a key"
apksigner sign --ks "$scratch/throwaway.p12" --ks-pass env:POCKET_KEY_PASSWORD \
    --out "$scratch/signed.apk" "$scratch/aligned.apk" || fail "apksigner cannot sign it"
apksigner verify --min-sdk-version "$min_sdk" "$scratch/signed.apk" || fail "the signature does not verify"

badging=$(aapt dump badging "$scratch/signed.apk") || fail "aapt cannot read the signed APK"
expect() {
    printf '%s\n' "$badging" | grep -qF -- "$1" || fail "aapt dump badging does not show $1"
}
expect "package: name='$package' versionCode='$(setting versionCode)' versionName='$(setting versionName)'"
expect "sdkVersion:'$min_sdk'"
expect "launchable-activity: name='$package.PocketClinicActivity'  label='' icon=''"
expect "  uses-gl-es: '0x20000'"
expect "  uses-feature: name='android.hardware.screen.landscape'"
expect "uses-permission: name='android.permission.WRITE_EXTERNAL_STORAGE' maxSdkVersion='28'"

# Every resource file as an asset, and nothing of code.
aapt list "$scratch/signed.apk" >"$scratch/contents.txt"
grep '^assets/' "$scratch/contents.txt" | sed 's|^assets/||' | sort >"$scratch/assets.txt"
(cd "$root/resources" && find . -type f | sed 's|^\./||' | sort) >"$scratch/resources.txt"
cmp -s "$scratch/assets.txt" "$scratch/resources.txt" ||
    fail "the assets are not the files of resources/: $(diff "$scratch/resources.txt" "$scratch/assets.txt" | head -n 5)"
if grep -qE '^(classes[0-9]*\.dex|lib/)' "$scratch/contents.txt"; then fail "the APK holds code"; fi
rm -rf "$scratch"
echo "APK packaging checked: $(wc -l <"$scratch/assets.txt") assets, signed and verified, $package launches PocketClinicActivity, minSdk $min_sdk, landscape, GLES 2"
