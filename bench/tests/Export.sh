#!/bin/sh
# --export writes the quality breakdown and each text report of the
# department the runner ran, with CR LF lines; a bad kind is refused.
#
#     Export.sh path/to/vorn2-bench scratch-folder
set -u
bench="$1"
map="$2"
mkdir -p "$map"
fout() {
    echo "Export: $*" >&2
    exit 1
}
set -- --export kwaliteit "$map/kwaliteit.txt"
for i in 1 2 3 4 5 6 7 8; do set -- "$@" --export "rapport$i" "$map/rapport$i.txt"; done
"$bench" --generate S --engine indelen "$@" >/dev/null || fout "the run with exports failed"
for f in kwaliteit rapport1 rapport2 rapport3 rapport4 rapport5 rapport6 rapport7 rapport8; do
    test -s "$map/$f.txt" || fout "$f.txt is empty or missing"
    # Every line feed comes after a carriage return.
    lf=$(tr -cd '\n' <"$map/$f.txt" | wc -c)
    crlf=$(tr -d '\n' <"$map/$f.txt" | tr '\r' '\n' | wc -l)
    test "$lf" -eq "$crlf" || fout "$f.txt has lines without CR LF"
done
grep -q "De kwaliteit van uw oplossing" "$map/kwaliteit.txt" || fout "no quality breakdown"
"$bench" --generate S --export rapport9 "$map/x.txt" >/dev/null 2>&1
test $? -eq 2 || fout "a bad kind was not refused with exit code 2"
exit 0
