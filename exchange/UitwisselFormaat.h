#pragma once
// The shape of every external file format: a format names itself and its file
// kind, may read and may write. Reading is in two steps: Herkent sniffs
// whether the format knows an input, Lees reads it or refuses it with a Dutch
// reason and the place of the fault (a line, or a byte offset). Writing goes
// to a ByteSink, so that a test can make it fail at byte N. Each format lives
// in a file of its own and is registered in a CFormaatLijst, which finds the
// reader of an input.
//
// A reader builds a new department and never touches the document's: the
// document takes what was read only when the read succeeded. A reader tells
// its remarks the way the model tells its refusals, through
// TheUserInterface().ShowMessage; while it runs through LeesMet or LeesInvoer
// all of them are collected, in the order they came, so that the planner
// gets one report at the end instead of a box per remark.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/UitwisselToestand.h"

class ByteSink;
class CAfdeling;

// Where an input was refused: a line (from 1) of a text format, a byte
// offset (from 0) of a binary one, or nowhere in particular.
struct CFoutPlaats {
    enum class Soort { Geen, Regel, Byte };
    Soort soort = Soort::Geen;
    std::size_t waarde = 0;

    static CFoutPlaats Regel(std::size_t regel) { return {Soort::Regel, regel}; }
    static CFoutPlaats Byte(std::size_t offset) { return {Soort::Byte, offset}; }
};

// Why a reader refused its input, or a writer what it was to write.
struct CFormaatFout {
    std::string reden;  // Dutch, for the planner
    CFoutPlaats plaats;

    // The reason followed by its place: "... (regel 12)", "... (byte 345)".
    std::string Tekst() const;
};

// One input as a reader gets it: the whole file, and its path, whose
// extension a format may go by where its bytes say too little.
struct CInvoer {
    std::string pad;
    std::string_view inhoud;
};

// What the exchange reads of a document: the department and the exchange
// settings. A reader starts from it (the number of lines, the period
// capacity), a writer writes it.
struct CUitwisselBron {
    const CAfdeling& afdeling;
    const CUitwisselToestand& uitwissel;
};

// What a read gives; the document takes it over only when the read
// succeeded.
struct CLeesResultaat {
    // The new department; none when the read was refused.
    std::unique_ptr<CAfdeling> afdeling;
    // The exchange settings as the read leaves them (a reader may set the
    // KQC path, say); the caller starts them as the document's.
    CUitwisselToestand uitwissel;
    // What the reader and the model showed while it read, in the order they
    // came; filled by LeesMet.
    std::vector<std::string> opmerkingen;
};

class CUitwisselFormaat {
  public:
    virtual ~CUitwisselFormaat() = default;

    // The short name, as messages and the registry use it ("KQC").
    virtual std::string Naam() const = 0;
    // The file dialog's filter for this kind of file ("KQC Files (*.kqc)").
    virtual std::string Filter() const = 0;

    // A format that reads overrides all three.
    virtual bool KanLezen() const { return false; }
    // Whether this format reads the input: cheap, judged from its first
    // bytes (and its path where those say too little); never fails.
    virtual bool Herkent(const CInvoer& invoer) const;
    // Reads into uit.afdeling and uit.uitwissel. A refusal may leave uit
    // half-made; LeesMet drops the department then.
    virtual std::optional<CFormaatFout> Lees(const CInvoer& invoer, const CUitwisselBron& huidig,
                                             CLeesResultaat& uit) const;

    // A format that writes overrides both. A refusal (what the format
    // cannot hold) comes back as a CFormaatFout; a failing sink throws
    // ArchiveError out of Schrijf.
    virtual bool KanSchrijven() const { return false; }
    virtual std::optional<CFormaatFout> Schrijf(const CUitwisselBron& bron, ByteSink& sink) const;
};

// The formats a program knows, in the order they were registered: the first
// reader that knows an input reads it.
class CFormaatLijst {
  public:
    void VoegToe(std::unique_ptr<CUitwisselFormaat> formaat);
    const std::vector<std::unique_ptr<CUitwisselFormaat>>& Formaten() const { return m_formaten; }
    // By its short name, ignoring case; none when unknown.
    const CUitwisselFormaat* Vind(std::string_view naam) const;
    // The first reader that knows the input, or none.
    const CUitwisselFormaat* VindLezer(const CInvoer& invoer) const;
    // The file dialog's filters of the formats that read, or that write.
    std::vector<std::string> Filters(bool schrijven) const;

  private:
    std::vector<std::unique_ptr<CUitwisselFormaat>> m_formaten;
};

// Every format of the program, registered on first use.
const CFormaatLijst& Uitwisselformaten();

// Reads the input with this format, the model's messages collected among the
// remarks. On a refusal uit.afdeling is empty.
std::optional<CFormaatFout> LeesMet(const CUitwisselFormaat& formaat, const CInvoer& invoer,
                                    const CUitwisselBron& huidig, CLeesResultaat& uit);
// The sniffing entry point: finds the reader of the input in the list and
// reads it as LeesMet does; an input that no format knows is refused.
std::optional<CFormaatFout> LeesInvoer(const CFormaatLijst& formaten, const CInvoer& invoer,
                                       const CUitwisselBron& huidig, CLeesResultaat& uit);
