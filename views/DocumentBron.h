#pragma once
// What the views read of the document's own fields, in one place: those
// fields are being gathered into option structs, and a rename should touch
// only this file. The department, the solvers and the run controller are
// reached through the document's getters directly.

#include <optional>
#include <string>

#include "document/Druv98Doc.h"
#include "document/Lettertype.h"
#include "engine/RunController.h"
#include "model/Afdeling.h"
#include "model/TijdwensDatabase.h"
#include "platform/Canvas.h"

// The document's edit modes in the order the views test them.
enum class CViewModus {
    PakketWijzigen,  // package change: only the subject names
    Schema,          // the normal mode: groups with their sizes
    Parallel,        // linking groups as parallel or identical
    Docenten,        // teacher entry
    Lokalen,         // room entry
    Numeriek,        // maxima or optima per group
};

namespace DocBron {

inline CViewModus Modus(const CDruv98Doc& doc) {
    if (doc.m_pakketWijzigen) return CViewModus::PakketWijzigen;
    if (doc.m_schemaModus) return CViewModus::Schema;
    if (doc.m_parallelModus) return CViewModus::Parallel;
    if (doc.m_docentInvoer) return CViewModus::Docenten;
    if (doc.m_lokaalInvoer) return CViewModus::Lokalen;
    return CViewModus::Numeriek;
}

// In numeric mode: maxima shown (else optima).
inline bool MaximaGetoond(const CDruv98Doc& doc) {
    return doc.m_maximaModus != 0;
}
// Scheme edit or parallel linking; package change keeps scheme edit on.
inline bool IsSchemaOfParallel(const CDruv98Doc& doc) {
    return doc.m_schemaModus || doc.m_parallelModus;
}
inline bool IsIndividueel(const CDruv98Doc& doc) {
    return doc.m_individueel != 0;
}
inline bool IsDocentInvoer(const CDruv98Doc& doc) {
    return doc.m_docentInvoer != 0;
}
// 'Afstand "Parallel" tot schema'.
inline int ParallelAfstand(const CDruv98Doc& doc) {
    return doc.m_weergave.parallelAfstand;
}
inline int PrintOndermarge(const CDruv98Doc& doc) {
    return doc.m_weergave.printOndermarge;
}
// The last KQC file read, or empty.
inline const std::string& KqcPad(const CDruv98Doc& doc) {
    return doc.GetUitwissel().m_kqcPad;
}
inline std::optional<Font> DisplayFont(const CDruv98Doc& doc) {
    if (!doc.m_font) return std::nullopt;
    return NaarCanvasFont(*doc.m_font);
}

// The parallel (doorsnede) or identical table's chosen first group, when the
// planner has picked one and not yet the second.
struct CGekozenGroep {
    int vak = 0;  // subject number; 0: none chosen
    int lijn = 0;
};
inline CGekozenGroep GekozenEerste(const CDruv98Doc& doc, bool identiek) {
    const CAfdeling& afd = doc.GetAfdeling();
    const CKoppelTabel& tabel = identiek ? *afd.m_identiekKoppelingen : afd.m_doorsnedeKoppelingen;
    if (tabel.m_nieuwEerste.vak == 0 || tabel.m_nieuwTweede.vak != 0) return {};
    return {tabel.m_nieuwEerste.vak, tabel.m_nieuwEerste.lijn};
}

inline int TijdwensState(const CDruv98Doc& doc) {
    const CTijdwensDatabase* db = doc.GetTijdwensDatabase();
    return db ? db->GetState() : CTijdwensDatabase::kGeen;
}

// A run is active from its start until it has been stopped.
inline RunSoort ActieveRun(const CDruv98Doc& doc) {
    return doc.GetRunController().GetRunSoort();
}

}  // namespace DocBron
