/*
 * Turns a system error number into a Dutch message in two steps: first to a cause number, then to
 * the text at that place in a table. FileErrorText joins the steps and answers a few errors itself
 * beforehand.
 */
#include "model/FileErrorText.h"

#include <array>
#include <cerrno>

int FileExceptionCause(int errorNumber) {
    switch (errorNumber) {
        case 0:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
            return 5;
        case EBADF:
            return 6;
        case EIO:
            return 10;
        case ENOSPC:
            return 13;
        // Every other error becomes 1, "De fout is onbekend."; only error number 0 leads
        // FileErrorText to the fallback text.
        default:
            return 1;
    }
}

std::string GetFileExceptionText(int cause, std::string_view text) {
    // The order is the numbering: cause n is entry n - 1, so ENOSPC, cause 13, finds "De schijf is
    // vol." at index 12.
    static constexpr std::array<const char*, 14> kTexts = {
        "De fout is onbekend.",
        "Het bestand kon niet worden geladen.",
        "Het pad was geheel of gedeeltelijk onjuist.",
        "Teveel open bestanden.",
        "De toegang is geweigerd.",
        "Onjuiste bestandshandle.",
        "De huidige werkdirectorie kan niet worden verwijderd.",
        "Directorie is vol.",
        "Bestandspointer kan niet worden gezet.",
        "Er is een hardware probleem.",
        "Het bestand is gelocked. Nog geladen in Zarvo?",
        "Er was een lock probleem.",
        "De schijf is vol.",
        "Het einde van het bestand is bereikt.",
    };
    if (cause >= 1 && cause <= static_cast<int>(kTexts.size())) return kTexts[cause - 1];
    return std::string(text);
}

std::string FileErrorText(int errorNumber) {
    // What the whole-file reader refuses has no cause of the old program's.
    switch (errorNumber) {
        // Caught before the lookup, which would call these errors unknown.
        case EISDIR:
        case EBADFD:
            return "Het pad wijst niet naar een gewoon bestand.";
        case EFBIG:
            return "Het bestand is te groot.";
        default:
            return GetFileExceptionText(FileExceptionCause(errorNumber), kGeenExtraMelding);
    }
}
