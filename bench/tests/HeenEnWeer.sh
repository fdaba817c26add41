#!/bin/sh
# The generated S saved as a document and opened again gives the same
# figures: the cost and the assignment of the same engine run. A damaged
# document is refused with the document's message and exit code 2.
#
#     HeenEnWeer.sh path/to/vorn2-bench scratch-folder
set -u
bench="$1"
map="$2"
mkdir -p "$map"
rm -f "$map"/s.vdc "$map"/r1.vdc "$map"/kapot.vdc

fout() {
    echo "HeenEnWeer: $*" >&2
    exit 1
}

# The value of a key in a JSON line: its first occurrence.
waarde() {
    printf '%s\n' "$2" | grep -o "\"$1\":[^,}]*" | head -n 1
}

heen=$("$bench" --generate S --engine indelen --save "$map/s.vdc") || fout "generate and save failed"
test -s "$map/s.vdc" || fout "no document written"
weer=$("$bench" --file "$map/s.vdc" --engine indelen) || fout "the saved document did not run"
for sleutel in m_kosten assignment_signature students packages groups unplaced_weight; do
    a=$(waarde "$sleutel" "$heen")
    b=$(waarde "$sleutel" "$weer")
    test -n "$a" || fout "no $sleutel in the output"
    test "$a" = "$b" || fout "$sleutel differs: $a against $b"
done

# A department whose settings are not the defaults (its width limits, marked
# lines, turbo) keeps them in the document.
heen=$("$bench" --generate R1 --seed 3 --variant marked,turbo5 --save "$map/r1.vdc") ||
    fout "generate and save of R1 failed"
weer=$("$bench" --file "$map/r1.vdc") || fout "the saved R1 did not run"
for sleutel in m_kosten assignment_signature unplaced_weight; do
    a=$(waarde "$sleutel" "$heen")
    b=$(waarde "$sleutel" "$weer")
    test "$a" = "$b" || fout "R1: $sleutel differs: $a against $b"
done

# The teachers and rooms go along and can be placed after opening.
docent=$("$bench" --file "$map/s.vdc" --engine docenten) || fout "teacher placement on the saved document failed"
test "$(waarde teachers "$docent")" != '"teachers":0' || fout "the teachers were not saved"
test "$(waarde ok "$docent")" = '"ok":true' || fout "the teachers could not be placed"

# Not a document: the refusal names the damage, nothing is printed on stdout.
printf 'VDC-kapot' > "$map/kapot.vdc"
uit=$("$bench" --file "$map/kapot.vdc" 2> "$map/kapot.err")
code=$?
test "$code" -eq 2 || fout "a damaged document gave exit code $code, not 2"
test -z "$uit" || fout "a damaged document printed figures"
grep -q "beschadigd" "$map/kapot.err" || fout "no message of the document: $(cat "$map/kapot.err")"
echo "HeenEnWeer: ok"
