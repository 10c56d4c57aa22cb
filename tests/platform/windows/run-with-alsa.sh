#!/bin/sh
# Runs a Windows test program under Wine with ALSA's "default" device set up
# as the first argument says, for the tones that waveOut plays through it:
#   none  a card that does not exist
#   wav   a file sink writing a WAV file, named to the program by
#         DOZEMARK_TEST_WAV as Wine sees it
#   fifo  a pipe nobody reads, so that opening the device never returns
# The program learns which from DOZEMARK_TEST_ALSA.
# Usage: run-with-alsa.sh none|wav|fifo WINE PROGRAM [ARGUMENT...]
set -eu
kind=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/alsa"
case $kind in
none) echo 'pcm.!default { type hw; card 99 }' >"$dir/alsa/asoundrc" ;;
wav)
    echo "pcm.!default { type file; slave.pcm \"null\"; file \"$dir/out.wav\"; format \"wav\" }" >"$dir/alsa/asoundrc"
    export DOZEMARK_TEST_WAV="Z:$dir/out.wav"
    ;;
fifo)
    mkfifo "$dir/unread.fifo"
    echo "pcm.!default { type file; slave.pcm \"null\"; file \"$dir/unread.fifo\"; format \"raw\" }" >"$dir/alsa/asoundrc"
    ;;
*)
    echo "unknown device: $kind" >&2
    exit 2
    ;;
esac
export XDG_CONFIG_HOME="$dir" DOZEMARK_TEST_ALSA="$kind"
"$@"
