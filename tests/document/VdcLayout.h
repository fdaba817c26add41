#pragma once
// Document files written by the tests straight from the byte layout, without
// the program's writer: a description of every item, and knobs that damage
// one count or check on purpose.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TVak {
    std::string naam;
    int nummer = 0;           // 0: the slot
    int positie = 0;          // 0: the slot
    std::vector<int> lijnen;  // lines with a group
    std::vector<int> merken;  // lines with a mark
    int uren0 = 2;
    std::vector<int> uren;  // periods 1..p-1; missing ones are uren0
    int klassikaal = 0;
    int klasIndex = 0;
    std::optional<int> lijnAantal;  // the record's line count; else the document's
};

struct TLeerling {
    std::string achternaam = "Jansen";
    std::string voornaam = "An";
    std::string geslacht = "M";
    std::string vorigeKlas;
    std::string kqc;
    std::string nummer;
    std::vector<std::pair<int, int>> vakken;  // slot, cluster
    int dbNummer = 0;
    int stamklas = 0;
    std::map<int, int> vast;  // subject number -> stored pinned line
    int kans = 100;
};

struct THouder {
    std::string code;
    std::vector<std::pair<int, int>> slots;  // subject number, group
};

struct TDocument {
    bool vdc = true;
    int major = 4;  // 600 writes the word of version (1, 0)
    int minor = 0;
    std::string tag = "VDC";
    std::int32_t randomWoord = 4321;
    int capaciteit = 20;
    int perioden = 1;
    int lijnen = 4;
    std::vector<TVak> vakken;
    std::vector<TLeerling> leerlingen;
    std::map<std::pair<int, int>, std::pair<int, int>> limieten;  // (slot, line) -> max, opt
    int standaardMaximum = 30;
    bool font = true;
    std::string fontNaam = "Arial";
    int fontHoogte = -11;
    int celBreedte = 32;
    int celHoogte = 19;
    std::string kqcPad;
    int klassenclusterMaken = 0;
    int stamklassen = 2;
    int strafLeegloop = 20;
    int strafGeen = 100000;
    int klasLijn = 0;
    std::vector<std::array<int, 4>> doorsnede;
    std::vector<std::array<int, 4>> identiek;
    std::vector<std::pair<int, int>> lesnummers;
    std::vector<std::pair<int, int>> lesRecords;
    std::vector<std::pair<int, int>> leerlingRecords;
    int nieuweStijl = 0;
    int uitDatabase = 0;
    std::string dsn = "Zarvo";
    int docOk = 0;
    int lokOk = 0;
    std::vector<THouder> docenten;
    std::vector<THouder> lokalen;
    std::string reserve = "XX";
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> codes;  // (number, line)

    // Damage: a count or check word written in place of the true one.
    std::optional<int> vakAantal;
    std::optional<int> leerlingAantal;
    std::optional<std::int32_t> controleWoord;
    std::optional<std::int32_t> afsluiter;
    std::optional<int> doorsnedeAantal;
    std::optional<int> docentAantal;
    std::optional<int> boomAantal;
    std::optional<int> lijnAantalLimieten;

    bool VanafVersie(int a, int b) const;
};

// A small department of every kind of item: home classes A and B, two
// subjects on four lines, two students, a link, a teacher with a fixed code.
TDocument KleinDocument();

// grenzen, when given, receives the offset where every item and every record
// inside one begins.
std::vector<std::uint8_t> SchrijfLayout(const TDocument& d,
                                        std::vector<std::size_t>* grenzen = nullptr);
