#!/bin/sh
# The program, sent SIGTERM or SIGINT, closes its window and ends normally
# (exit code 0) instead of being killed.
#
#     AfsluitenOpSignaal.sh path/to/vorn2 scratch-folder
set -u
vorn2="$1"
home="$2"
mkdir -p "$home"

fout() {
    echo "AfsluitenOpSignaal: $*" >&2
    exit 1
}

for signaal in TERM INT; do
    QT_QPA_PLATFORM=offscreen VORN2_NO_SPLASH=1 VORN2_HOME="$home" "$vorn2" &
    pid=$!
    # Sent only once the program catches both signals (SigCgt bits 2 and 15),
    # so a slow start is no failure.
    n=0
    while :; do
        masker=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
        test -n "$masker" || fout "vorn2 ended before the $signaal signal"
        test $((0x$masker & 0x4002)) -eq $((0x4002)) && break
        n=$((n + 1))
        test "$n" -lt 600 || { kill -KILL "$pid"; fout "vorn2 never caught the signals"; }
        sleep 0.1
    done
    kill -"$signaal" "$pid"
    wait "$pid"
    code=$?
    test "$code" -eq 0 || fout "SIG$signaal gave exit code $code, not 0"
done
echo "AfsluitenOpSignaal: ok"
