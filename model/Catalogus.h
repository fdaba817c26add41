/*
 * Shared texts are declared here as external character arrays, and a table pairs each text with
 * its name. Code that needs one known text uses the array directly, while code that has to walk
 * through the texts or find one by name goes through the table. Both routes are read-only, so a
 * text with variable parts is filled into a buffer or string elsewhere and the catalogue keeps its
 * markers. A new text needs a declaration here, a definition under the same name and a table entry
 * in the matching position. A missing definition for a text that is used shows up only at link
 * time.
 */
#pragma once
// The message catalogue: every Dutch text that more than one place shows,
// and every message with variable parts ("%%", filled by FillPlaceholders).
// Texts are Windows-1252 bytes, written by hand in Catalogus.cpp.

#include <span>
#include <string_view>

namespace Cat {

// Package analysis
extern const char UrenWijzigingIndelingVerwijderd[];
// The extern is needed because a const object at namespace scope otherwise has internal linkage.
// The definition must therefore see this declaration, or repeat extern, or users fail to link. The
// empty brackets leave the type incomplete here: sizeof, a range-for or a template that deduces
// the array length does not compile on these names, and callers get a plain pointer. Enzovoorts,
// further down, differs by one letter and is a separate text, so a slip between the two compiles
// without an error.
extern const char Enzovoort[];
extern const char TeVeelUrenPerWeek[];
extern const char TeVeelNietKlassikaleVakken[];

// Assignment of all students
extern const char StamklasKoppelingNietInOrde[];
extern const char BepaaltAantalIndelingen[];
extern const char IndelingZoekenDuurtLang[];
extern const char OverNaarTurboModus[];
extern const char EersteRondeIndelingen[];
extern const char Optimalisatie[];
extern const char EersteRondeIndelingenTurbo[];
extern const char OptimalisatieTurbo[];
// The two texts before this one have counterparts without Turbo, EersteRondeIndelingen and
// Optimalisatie, but this one has none. Code that picks a text by mode cannot assume that a pair
// exists for each step.
extern const char TweedeRondeOptimalisatieTurbo[];

// Optimum search
extern const char TeVeelIndelingenLeerling[];

// Department data model
extern const char StamklassenMaxClusterlijnen[];
extern const char StamklassenNietVerlagen[];

// Student
extern const char StamklasPlaatsingNietMogelijk[];
extern const char VakClusterWordtNul[];

// Link table
extern const char MaxKoppelingen[];
extern const char TeVeelKoppelingenNodig[];

// Teacher and room placement solver
extern const char EvenGeduldToewijzing[];
extern const char VakNummer[];
extern const char KqcOpenenMislukt[];
extern const char VakkenMetTeWeinig[];
extern const char TeWeinig[];
extern const char VakkenMetTeVeel[];
// All these arrays have the same type, so the compiler cannot tell this one from TeWeinig or
// VakkenMetTeVeel. After swapping or renaming one, check the call sites by hand.
extern const char TeVeel[];
extern const char ToewijzingNietMogelijk[];

// Teacher and room placement driver
extern const char EvenGeduldToewijzen[];
extern const char EerstePoging[];
extern const char TweedePoging[];
extern const char RoosterbreedteVergroot[];
extern const char RapportageBerekening[];
extern const char PlaatsingNietMogelijk[];
extern const char NaPlaatsing[];

// Rest-cluster coupling
extern const char RestclusterNietBijKlassencluster[];
extern const char RestclusterGeenOplossing[];
extern const char TeVeelGroepenNodig[];

// Run controller
extern const char BerekeningWordtAfgerond[];
extern const char Cluster[];
extern const char Fase[];
extern const char BrutoKwaliteit[];
extern const char BrutoNettoRb[];
extern const char BrutoRoosterbr[];

// Maximaal Klassikaal
extern const char MaxKlassikaalNietMogelijk[];
extern const char MaxKlassikaalOnderzoekt[];
extern const char EscOmTeOnderbreken[];
extern const char TimeOverNieuweRonde[];
extern const char EscapeOnderbroken[];
extern const char ZoekruimteDoorzocht[];
extern const char VerbeteringInRonde[];
extern const char LeerlingenTotaalAantal[];
extern const char VdcNietCorrect[];

// Document
extern const char Docenten[];
extern const char Lokalen[];
extern const char Stam[];

// Options and settings commands
extern const char KlassenclusterDoorsnedeEisen[];
extern const char KlassenclusterKlasLocks[];
extern const char KoppelenDoorsnedeEisen[];
extern const char KoppelenKlassencluster[];
extern const char KoppelenKlasLocks[];
extern const char MaxPerioden[];
extern const char PeriodenVergroot[];

// Further document commands
extern const char KlassenclusterMislukt[];

// Quality breakdown ("specificatie van de kwaliteit")
extern const char NietIngedeeldeLeerlingen[];
extern const char KwaliteitIndeling[];
extern const char Klassenclusters[];
extern const char Roosterbreedte[];
extern const char Totaal[];
extern const char KwaliteitSpecificatie[];
extern const char BrutoRoosterbreedte[];
extern const char NettoRoosterbreedte[];
extern const char WaardoorWinstVan[];
extern const char Eindtotaal[];
extern const char NettoRoosterbreedteUitleg[];
extern const char SpecificatieKwaliteitIndeling[];
// Separate from Totaal, since C++ names are case-sensitive but hold no case variants of their
// contents. PeriodeKlein stands beside Periode in the same way, so changing one text leaves the
// other as it was.
extern const char TotaalKlein[];
extern const char BijdrageUitleg[];
extern const char KwaliteitIndelingNu[];
extern const char SpecificatieKlassenclusters[];
extern const char KlassenclusterIndeelkwaliteit[];
extern const char KlassenclusterNietGevonden[];
extern const char VanwegeLeegloopKlassencluster[];
extern const char TotaalKlassencluster[];
extern const char SpecificatieRoosterbreedte[];
extern const char BrutoRoosterbreedteNietKlassikaal[];
extern const char RoosterbreedteSomUitleg[];
extern const char RoosterbreedteKwaliteitDeel1[];
extern const char RoosterbreedteDeel2[];
// The numbered parts are three independent arrays. Standing next to each other here does not make
// them adjacent in memory, so reading past the end of one does not run on into the next. Each part
// has to be passed on by its own name.
extern const char RoosterbreedteDeel3[];
extern const char GemarkeerdeLeegloop[];

// Text reports
extern const char RoosterPlanInfoNietBeschikbaarOfGeldig[];
extern const char Klas[];
extern const char Naam[];
extern const char DoorsnedenMetVak[];
extern const char LeerlingenlijstStamklas[];
extern const char Vak[];
extern const char Docent[];
extern const char LeerlingenlijstVak[];
extern const char Periode[];
extern const char KanBestandNietOpenen[];

// Cluster-scheme view
extern const char Pakketwijzigingsmodus[];
extern const char AantalLln[];
extern const char Numeriek[];
extern const char Statistisch[];
extern const char Turbo[];
extern const char PeriodeKlein[];
extern const char Doc[];
extern const char Lok[];
extern const char KlasCl[];
extern const char Leegloop[];
extern const char Parallel[];
extern const char Identiek[];
extern const char KlikLinksParallelMet[];
extern const char KlikLinksParallel[];
extern const char KlikRechtsIdentiekMet[];
extern const char KlikRechtsIdentiek[];
extern const char PlanGeldig[];
extern const char PlanNietGeldig[];
extern const char NietIngedeeld[];
extern const char NettoKwaliteit[];
extern const char NettoRoosterbr[];
extern const char Kla[];
// The capital keeps this name clear of the lowercase min macro that the Windows headers can
// define.
extern const char Min[];
extern const char Geordend[];
extern const char NietGeordend[];
extern const char Rekentijd[];
extern const char AantalIndelingen[];
extern const char VerbeteringNr[];
extern const char GevondenOpTijd[];
extern const char Stamklassen[];
extern const char DocentenKop[];
extern const char KlikLinksDocent[];
extern const char KlikRechtsVolgorde[];
extern const char LokalenKop[];
extern const char KlikLinksLokaal[];
extern const char Maxima[];
extern const char Optima[];
// This is a legal identifier only because of its capital, as lowercase default is a keyword.
extern const char Default[];
extern const char StamklassenNietIdentiek[];
extern const char GegevensOverVak[];
extern const char NietKlassikaalLocks[];
extern const char NietKlassikaalEenStamklas[];
extern const char KlassikaalNietAlleLeerlingen[];
extern const char StamklassenNietDisjunct[];
extern const char DoorzochtGeenOplossing[];
extern const char DoorzochtBesteOplossing[];

// Student view
extern const char Docn[];
extern const char Lokn[];
extern const char Leerlingen[];
extern const char KlikRechtsLock[];
extern const char MinstensClusterlijnen[];
extern const char KlassenclusterMaken[];
extern const char KoppelKlassenAan[];
extern const char KlasLocksNietMogelijk[];
extern const char StamklassenNietHandmatig[];
extern const char StamklasNietWijzigen[];

// Quarp view
extern const char Horizontaal[];
extern const char Verticaal[];
extern const char InElkeCel[];
extern const char QuarpsSelecteren[];
extern const char RoosterPlanInfoNietBeschikbaar[];
// RoosterPlanInfoNietBeschikbaarOfGeldig, among the report texts, is a third array beside this one
// and RoosterPlanInfoNietBeschikbaar. A change of wording in one does not reach the other two.
extern const char RoosterPlanInfoNietGeldig[];
extern const char DeselecteerAlles[];
extern const char MeerInfoSelecteren[];
extern const char KoppelingenNaarZarvoUitleg[];

// Message windows
extern const char Rapportage[];

// Settings and option dialogs
extern const char DiverseInstellingen[];
extern const char UitlegTurboIndeler[];
extern const char TurboIndelerUitleg1[];
extern const char TurboIndelerUitleg2[];

// KQN line file
extern const char BestandNietGevonden[];
extern const char RegelNietDuidelijk[];

// KQN import
extern const char TeVeelKlassen[];
extern const char WerktUMetVistralen[];
extern const char KqnWordtGelezen[];
extern const char Vakken[];
extern const char GeenSuRegel[];
extern const char Lesuren[];
extern const char LesurenVerschillen[];
extern const char ClusternummersNietInOrde[];
extern const char LeerlingInKlasA[];
extern const char ClusternummerBezet[];
extern const char GeenClusternummer[];
extern const char NietGelijkGeenClusternummer[];
extern const char AlleIndelingenVerwijderd[];
extern const char KlassikaleVakkenKlassencluster[];
extern const char LesnummerNietGevonden[];
extern const char LesurenKlassikaalVerschillen[];
extern const char OpmerkingenOver[];
extern const char VolgordeGefixeerd[];
extern const char RapportageNaKqn[];
// Comparing two of these arrays with == compares addresses, not characters. To compare contents,
// wrap one side in std::string_view first.
extern const char Enzovoorts[];

// KQC file
extern const char MeerStamklassenDanClusters[];
extern const char KqcNietInPakketwijziging[];
extern const char KqcAlleenNaLezen[];
extern const char KqcKoppelingNietMogelijk[];
extern const char ProbleemOpenenBestanden[];
extern const char ProbleemTijdelijkBestand[];
extern const char FilenaamKqc[];
extern const char StamklasNaamTeLang[];
extern const char VaknaamTeLang[];
extern const char VoerVaknaamIn[];
extern const char VaknaamBestaatAl[];
extern const char KqcBestandenPerPeriode[];

// Exchange file
extern const char Tydv[];

// QVK link file
extern const char BestandNietLeesbaar[];
extern const char MaxVakken[];
extern const char MaxUrenPerVak[];

// Consistency checks
extern const char FatalNoticeBegin[];
// Two arrays cannot be joined with +, because both turn into pointers. Start from a std::string
// when text has to go between this and FatalNoticeBegin.
extern const char FatalNoticeEnd[];

// File kinds
extern const char BestandInGebruik[];

// Holds two views and owns no characters, so whatever they point at must outlive the entry and its
// copies. Both fields have the same type, which means that initialisers given in the wrong order
// compile silently.
struct Entry {
    std::string_view naam;
    // The view carries a length, so readers need no scan for the terminator, and data() alone does
    // not promise one. The length counts bytes, which equals characters in Windows-1252: é is the
    // single byte 0xE9, whereas UTF-8 would use two, 0xC3 0xA9. Where char is signed that byte
    // reads as 233 - 256 = -23, so cast to unsigned char before using it as an index or passing it
    // to the character classification functions.
    std::string_view tekst;
};

// Every text above, in this order, with its name.
std::span<const Entry> Tabel();

}  // namespace Cat
