#pragma once
// The two writers of the exchange file for the timetable product. Both read a
// department whose rest-cluster plan and teacher and room placements are up
// to date (the caller recalculates first), build the whole file in memory and
// hand it back; the caller writes it atomically. Both change the department's
// student numbers, as the product needs every student numbered.

#include <string>
#include <vector>

#include "exchange/UitwisselInstellingen.h"
#include "exchange/UitwisselRegels.h"

class CAfdeling;
class DocLokCSOP;
class RestCSOP;

// What the writers read of the document.
struct CUitwisselDocument {
    CAfdeling& afdeling;
    RestCSOP& rest;
    const DocLokCSOP& docenten;
    const DocLokCSOP& lokalen;
    bool docOk = false;
    bool lokOk = false;
    // The department's name (upper case) and its home-class names from the
    // conversion table, by home class.
    std::string afdelingNaam;
    std::vector<std::string> stamklasNamen;
};

struct CUitwisselUitkomst {
    // The file's bytes when gelukt.
    std::string tekst;
    bool gelukt = false;
    // What the planner is told when nothing is written.
    std::string melding;
};

inline constexpr char kUitwisselAangemaakt[] =
    "Het Vorn2 - kq-Zarvo interface bestand is aangemaakt";

// The tab "Perioden": one section per own period.
CUitwisselUitkomst WriteUitwisselPerioden(const CUitwisselDocument& doc,
                                          const CUitwisselInstellingen& instellingen,
                                          const CUitwisselSleutels& sleutels,
                                          const std::string& datumTijd);
// The tab "Tijdvakken": lessons over ranges of periods from the rest clusters.
CUitwisselUitkomst WriteUitwisselTijdvakken(const CUitwisselDocument& doc,
                                            const CUitwisselInstellingen& instellingen,
                                            const CUitwisselSleutels& sleutels,
                                            const std::string& datumTijd);

// The holder's code placed on the group (subject number, line), empty when
// the placement is not valid or none holds it.
std::string UitwisselHouderCode(const DocLokCSOP& solver, bool ok, int vakNummer, int lijn);
