#pragma once
// What one read or write of a stored record needs beyond the archive itself.
// It belongs to that one read or write, never to the whole program, so a
// scratch save on the worker cannot change how another document is read.

#include "platform/Random.h"

struct RecordContext {
    // The former file version: its records carry no filler words.
    bool oldFormat = false;
    // Private generator for the filler words of written records; never the
    // engines' generator. May be null when nothing is written.
    Random* filler = nullptr;
    // The file's version, for items that appeared in a later version.
    int versionMajor = 4;
    int versionMinor = 0;
    bool IsVersionAtLeast(int major, int minor) const {
        return versionMajor > major || (versionMajor == major && versionMinor >= minor);
    }
};
