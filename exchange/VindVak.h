#pragma once
// A subject looked up by name, as the exchange readers and writers need it.

#include <string>

#include "model/Afdeling.h"

// The subject named so among slots 1..count, or none: FindVak answers the
// empty subject of slot 0 for an unknown name.
inline CVak* VindVakNaam(const CAfdeling& afd, const std::string& naam) {
    CVak* vak = afd.FindVak(naam);
    return vak && vak != afd.m_vakken[0] ? vak : nullptr;
}
