// Reads arbitrary bytes as a Morv file (by the first byte: the student or
// the subject file) into a department that has subjects and lines. Beyond not
// crashing or touching memory out of bounds: the limits hold, every placed
// student's line is a group of the subject, and what the writers make of the
// result reads again.

#include <cstddef>
#include <cstdint>

#include "exchange/MorvFormaat.h"
#include "fuzz/LeerlingLeesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzhulp::LeesEnSchrijfTerug(data, size, LeesMorvVakken, LeesMorvLeerlingen);
}
