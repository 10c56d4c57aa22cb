# Shared by ./run, ./test and the helper scripts: installs Debian packages,
# only those that are missing, so a second run does not touch apt at all.

# install_missing PACKAGE...
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing \
  cmake ninja-build g++ pkg-config tzdata locales \
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
  libasound2-dev libcdio-dev libcdio-paranoia-dev \
  libgtest-dev libgmock-dev \
  xdg-utils xvfb xauth fonts-dejavu-core \
  desktop-file-utils appstream xdotool dpkg-dev \
  openbox trayer dbus dbus-x11 at-spi2-core x11-utils dunst \
  python3 python3-gi python3-pyatspi gir1.2-atspi-2.0
