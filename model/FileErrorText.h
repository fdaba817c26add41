#pragma once
// The Dutch texts that the file messages add for the cause of a failure. The
// causes are numbered as the old program's file errors were (1..14); the
// system's error number is first turned into one of them.

#include <string>
#include <string_view>

// The text the file messages use when a failure has no cause of its own.
inline constexpr char kGeenExtraMelding[] = "Geen extra melding";

// The cause for a system error number: 0 for none, 1 for one without a cause
// of its own.
int FileExceptionCause(int errorNumber);

// The text for cause 1..14; any other cause gives text unchanged.
std::string GetFileExceptionText(int cause, std::string_view text);

// GetFileExceptionText for a system error number, with kGeenExtraMelding as
// the fallback; a path that is no regular file (EISDIR, EBADFD) and a file
// too large to read (EFBIG) have texts of their own.
std::string FileErrorText(int errorNumber);
