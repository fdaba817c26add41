/*
 * Fills an empty test database with one small, fixed timetable. VulZarvo is the way in: it calls a
 * helper per kind of record, the helpers describe their rows as column and value pairs, and
 * VoegToe turns each of these into one insert. Rows of one record share an ID-Record across
 * tables, while a student's choice points to a lesson by its number as text. The tests spell out
 * the numbers that follow from this data, so a change here shifts their expected values. AlleRijen
 * gives the contents of all tables for a comparison before and after.
 */
#pragma once
// A small timetable database: department 4H with classes 4HA and 4HB, four
// students, NE and EN clustered on line 3, WI and BI as the class cluster
// on line 4, and LO taken by everyone without a cluster.

#include <string>
#include <vector>

#include "DbTestOmgeving.h"
#include "exchange/DbRecordsets.h"

struct ZarvoRij {
    const char* tabel;
    std::vector<std::pair<const char*, CDbWaarde>> velden;
};

// Names, question marks and values are built in one loop, which keeps them in the same order.
// Columns that rij doesn't mention become NULL.
inline void VoegToe(COdbcVerbinding& db, const ZarvoRij& rij) {
    std::string kolommen, vragen;
    std::vector<CDbWaarde> waarden;
    for (const auto& [k, w] : rij.velden) {
        kolommen += (kolommen.empty() ? "" : ", ") + db.Quote(k);
        vragen += vragen.empty() ? "?" : ", ?";
        waarden.push_back(w);
    }
    db.Execute("INSERT INTO " + db.Quote(rij.tabel) + " (" + kolommen + ") VALUES (" + vragen + ")",
               waarden);
}

inline CDbWaarde G(int g) {
    return CDbWaarde::Long(g);
}
inline CDbWaarde T(const std::string& t) {
    return CDbWaarde::Tekst(t);
}

// The base row that classes "K", subjects and groups "F" and students "L" have in common. Without
// lang, OO6 holds an empty text and not NULL.
inline void Element(COdbcVerbinding& db, int id, const char* soort, const std::string& naam,
                    const std::string& lang = "") {
    VoegToe(db, {"OO",
                 {{"ID-KQN", G(1)},
                  {"ID-Record", G(id)},
                  {"Volgnr", G(id)},
                  {"OO2", T(soort)},
                  {"OO5", T(naam)},
                  {"OO6", T(lang)}}});
}

// A student is two rows with the same ID-Record: the OO row has the number and surname, the SUK
// row the first name and class.
inline void Leerling(COdbcVerbinding& db, int id, const std::string& nummer,
                     const std::string& achternaam, const std::string& voornaam,
                     const std::string& klas) {
    Element(db, id, "L", nummer, achternaam);
    VoegToe(db, {"SUK",
                 {{"ID-KQN", G(1)}, {"ID-Record", G(id)}, {"Su4", T(voornaam)}, {"Su6", T(klas)}}});
}

// les is the lesson number as it stands in OU2, not the record number of the lesson.
inline void Keuze(COdbcVerbinding& db, int id, int volgnr, const std::string& les,
                  const std::string& sw4, const std::string& sw7) {
    VoegToe(db, {"SWK",
                 {{"ID-KQN", G(1)},
                  {"ID-Record", G(id)},
                  {"Volgnr", G(volgnr)},
                  {"Sw3", T(les)},
                  {"Sw4", T(sw4)},
                  {"Sw7", T(sw7)}}});
}

// Hours are stored as text in UN. A UKK row, which ties the lesson to a class, is added just when
// klas is given.
inline void Lesson(COdbcVerbinding& db, int id, int nummer, int uren,
                   const std::string& klas = "") {
    VoegToe(db, {"OU",
                 {{"ID-KQN", G(1)},
                  {"ID-Record", G(id)},
                  {"Volgnr", G(id)},
                  {"OU2", T(std::to_string(nummer))}}});
    VoegToe(db, {"UN", {{"ID-KQN", G(1)}, {"ID-Record", G(id)}, {"UN2", T(std::to_string(uren))}}});
    if (!klas.empty())
        VoegToe(db, {"UKK",
                     {{"ID-KQN", G(1)}, {"ID-Record", G(id)}, {"Volgnr", G(1)}, {"Uk3", T(klas)}}});
}

// The counters from which a write goes on numbering: with lesnr 700 the first new lesson is 701.
inline void Status(COdbcVerbinding& db, int idRecord, int lesnr) {
    VoegToe(db, {"Status",
                 {{"ID-KQN", G(1)},
                  {"NaamBestand", T("zarvo")},
                  {"ID-Record", G(idRecord)},
                  {"VOO", G(200)},
                  {"VOU", G(300)},
                  {"VOF", G(0)},
                  {"Lesnr", G(lesnr)}}});
}

// The department 4H; class names and subject names can be replaced to test
// awkward bytes.
inline void VulZarvo(COdbcVerbinding& db, const std::string& afd = "4H",
                     const std::string& ne = "NE") {
    // Both class names begin with afd, which is how the reader can tell the classes of the
    // department.
    const std::string a = afd + "A", b = afd + "B";
    Element(db, 1, "K", a);
    Element(db, 2, "K", b);
    Element(db, 3, "K", "5HA");
    // Of the subjects, just NE and its group have element rows; WI, EN, BI and LO appear in the
    // choices alone.
    Element(db, 4, "F", ne, "Nederlands");
    Element(db, 5, "F", ne + "3", "Nederlands");
    // Record counter 600 lies above every record number used below, so new records can't collide
    // with the seeded ones.
    Status(db, 600, 700);
    Lesson(db, 100, 501, 3);     // NE and EN, line 3
    Lesson(db, 102, 503, 4, a);  // WI, line 4, class A
    Lesson(db, 103, 504, 4, b);  // BI, line 4, class B
    Lesson(db, 104, 505, 2);     // LO, everyone
    const char* namen[] = {"Jansen", "de Vries", "Bakker", "Visser"};
    for (int i = 0; i < 4; ++i) {
        const int id = 10 + i;
        // The class changes after two students and the language with every student, so each pair
        // occurs once: 0 is A with NE, 1 is A with EN, 2 is B with NE, 3 is B with EN.
        const bool klasA = i < 2;
        Leerling(db, id, std::to_string(1001 + i), namen[i], "Kind" + std::to_string(i),
                 klasA ? a : b);
        const bool metNe = i % 2 == 0;
        // NE and EN point to the same lesson 501; WI and BI have one lesson per class.
        Keuze(db, id, 1, "501", metNe ? ne + "3" : "EN3", metNe ? ne + "*" : "EN*");
        Keuze(db, id, 2, klasA ? "503" : "504", klasA ? "WI4" : "BI4", klasA ? "WI*" : "BI*");
        Keuze(db, id, 3, "505", "LO", "LO*");
    }
    // A student of another department and another school's lesson stay.
    Leerling(db, 20, "2001", "Smit", "Ander", "5HA");
    Keuze(db, 20, 1, "900", "GS1", "GS*");
    VoegToe(db, {"OU",
                 {{"ID-KQN", G(1)}, {"ID-Record", G(150)}, {"Volgnr", G(150)}, {"OU2", T("900")}}});
}

// Each line begins with its table name, so equal rows in different tables stay distinct. The
// tables come in definition order and the rows sorted, which makes two results directly
// comparable.
inline std::vector<std::string> AlleRijen(TestDatabase& t) {
    std::vector<std::string> uit;
    for (const CDbTabel* tabel : AlleDbTabellen())
        for (const std::string& r : t.Rijen(tabel->tabellen.front()))
            uit.push_back(std::string(tabel->tabellen.front()) + ": " + r);
    return uit;
}
