/*
 * Writes a department as tab-separated text in named sections, each with a header row and closed
 * by an empty line. DumpInstantie gives the input of a run: settings, subjects, limits, students,
 * pins, links and marked lines. DumpIndeling gives the outcome, one row per taken subject of each
 * student. Both write to whatever stream they get, while DumpNaarBestand opens a file, fixes its
 * number format and picks one of them. Rows refer to students by their position in the department
 * and to subjects by number, which lets the sections be joined.
 */
#include "bench/Dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <locale>

#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Period values as "3/3/2", always one value per period in use.
std::string PerPeriode(const CPeriodeSet& s, int perioden) {
    std::string t;
    for (int p = 0; p < perioden; ++p) {
        if (p > 0) t += '/';
        t += std::to_string(s.At(p));
    }
    return t;
}

std::string Lijnen(const CVak& v) {
    std::string t;
    for (int l = v.NextPlace(0); l != 0; l = v.NextPlace(l)) {
        if (!t.empty()) t += ',';
        t += std::to_string(l);
    }
    return t;
}

// The kind goes in the first column, so that both link tables can share one section. Links are
// numbered from 1.
void Koppelingen(const CKoppelTabel& tabel, const char* soort, std::ostream& uit) {
    for (int k = 1; k <= tabel.GetAantal(); ++k) {
        const CKoppel& a = tabel.GetEerste(k);
        const CKoppel& b = tabel.GetTweede(k);
        uit << soort << '\t' << a.vak << '\t' << a.lijn << '\t' << b.vak << '\t' << b.lijn << '\n';
    }
}

}  // namespace

void DumpInstantie(const CAfdeling& afd, std::ostream& uit) {
    const int perioden = afd.m_aantalPerioden;
    const int lijnen = afd.m_aantalLijnen;

    uit << "[settings]\nkey\tvalue\n";
    // The value keeps its own type, so whole numbers and fractions each print in their usual form.
    auto zet = [&](const char* naam, auto waarde) { uit << naam << '\t' << waarde << '\n'; };
    zet("students", afd.GetAantalLeerlingen());
    zet("subjects", afd.m_aantalVakken);
    zet("lines", lijnen);
    zet("periods", perioden);
    zet("home_classes", afd.GetAantalStamklassen());
    // 0 stands for a department without a home class subject.
    zet("home_class_subject", afd.m_stamVak ? afd.m_stamVak->m_nummer : 0);
    // Flags are cast to int so that they print as digits, even where the field is a
    // character-sized type.
    zet("klassencluster_maken", static_cast<int>(afd.m_klassenclusterMaken));
    zet("klassencluster_lijn", afd.m_klassenclusterLijn);
    zet("klassencluster_lijn_vast", static_cast<int>(afd.m_klassenclusterLijnVast));
    zet("gebruik_turbo", static_cast<int>(afd.m_gebruikTurbo));
    zet("turbo_wachttijd", afd.m_turboWachttijd);
    zet("turbo_grondigheid", afd.m_turboGrondigheid);
    zet("straf_leegloop_klassencluster", afd.m_strafLeegloopKlassencluster);
    zet("straf_geen_klassencluster", afd.m_strafGeenKlassencluster);
    zet("faktor_klassencluster", afd.m_faktorKlassencluster);
    zet("stamklas_koppel_vak", afd.m_stamklasKoppelVak);
    zet("faktor_maximum", afd.m_faktorMaximum);
    zet("faktor_optimum", afd.m_faktorOptimum);
    zet("straf_niet_ingedeeld", afd.m_strafNietIngedeeld);
    zet("max_niet_indeelbaar", afd.m_maxNietIndeelbaar);
    zet("faktor_netto_bruto", afd.m_faktorNettoBruto);
    zet("straf_gemarkeerde_leegloop", afd.m_strafGemarkeerdeLeegloop);
    zet("standaard_maximum", afd.m_standaardMaximum);
    zet("absoluut_maximum", static_cast<int>(afd.m_absoluutMaximum));
    zet("zoektijd", afd.m_zoektijd);
    zet("zoektijd_aangeslagen", afd.m_zoektijdAangeslagen);
    uit << '\n';

    uit << "[periods]\nperiod\tmax_breedte\tfaktor_breedte\tfaktor_overschrijding_breedte\n";
    // Periods are stored from 0 but printed from 1.
    for (int p = 0; p < perioden; ++p)
        uit << p + 1 << '\t' << afd.m_maxBreedte.At(p) << '\t' << afd.m_faktorBreedte.At(p) << '\t'
            << afd.m_faktorOverschrijdingBreedte.At(p) << '\n';
    uit << '\n';

    uit << "[subjects]\nnumber\tposition\tname\tclass_wide\thome_class\thours\tgroups\tlines\n";
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak& v = *afd.m_vakken[static_cast<std::size_t>(a)];
        // The home class is recognised by address, as m_stamVak points at one of the subjects in
        // m_vakken.
        uit << v.m_nummer << '\t' << v.m_positie << '\t' << v.m_naam << '\t'
            << static_cast<int>(v.m_klassikaal) << '\t' << (&v == afd.m_stamVak ? 1 : 0) << '\t'
            << PerPeriode(v.m_uren, perioden) << '\t' << v.m_aantalGroepen << '\t' << Lijnen(v)
            << '\n';
    }
    uit << '\n';

    uit << "[limits]\nsubject\tline\tmaximum\toptimum\n";
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak& v = *afd.m_vakken[static_cast<std::size_t>(a)];
        // Only lines on which the subject has a group get a row, so a subject without groups is
        // absent from this section.
        for (int l = v.NextPlace(0); l != 0; l = v.NextPlace(l))
            uit << v.m_nummer << '\t' << l << '\t' << afd.m_maxima(v.m_nummer, l) << '\t'
                << afd.m_optima(v.m_nummer, l) << '\n';
    }
    uit << '\n';

    uit << "[students]\nnumber\tid\tsurname\tfirst_name\tsex\tkans\thome_class\tsubjects\n";
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        // The numbers of the taken subjects, joined by commas in slot order, for example "2,5,9".
        std::string vakken;
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            const CVak& v = *afd.m_vakken[static_cast<std::size_t>(a)];
            if (!ll.GetEntry(v.m_nummer).m_genomen) continue;
            if (!vakken.empty()) vakken += ',';
            vakken += std::to_string(v.m_nummer);
        }
        // The position i comes first because the pins and the assignment refer to it. The
        // student's own number follows as the id.
        uit << i << '\t' << ll.m_nummer << '\t' << ll.m_achternaam << '\t' << ll.m_voornaam << '\t'
            << (ll.m_geslacht ? 'M' : 'V') << '\t' << ll.GetKans() << '\t' << ll.GetStamklas()
            << '\t' << vakken << '\n';
    }
    uit << '\n';

    uit << "[pins]\nstudent\tsubject\tline\n";
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
            // 0 means no pin, so unpinned subjects give no row.
            if (const int l = ll.GetVastLijn(v); l > 0)
                uit << i << '\t' << v->m_nummer << '\t' << l << '\n';
        }
    }
    uit << '\n';

    uit << "[links]\nkind\tsubject_a\tline_a\tsubject_b\tline_b\n";
    Koppelingen(afd.m_doorsnedeKoppelingen, "doorsnede", uit);
    Koppelingen(*afd.m_identiekKoppelingen, "identiek", uit);
    uit << '\n';

    uit << "[marked_lines]\nline\n";
    for (int l = 1; l <= lijnen; ++l)
        if (afd.IsLijnGemarkeerd(l)) uit << l << '\n';
    uit << '\n';
}

void DumpIndeling(const CAfdeling& afd, std::ostream& uit) {
    uit << "[assignment]\nstudent\tsubject\tname\tcluster\n";
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            const CVak& v = *afd.m_vakken[static_cast<std::size_t>(a)];
            const CLeerlingVak& e = ll.GetEntry(v.m_nummer);
            // Only taken subjects get a row. One that is not placed yet still appears, with
            // cluster 0, so open places stay visible.
            if (!e.m_genomen) continue;
            uit << i << '\t' << v.m_nummer << '\t' << v.m_naam << '\t' << e.m_cluster << '\n';
        }
    }
    uit << '\n';
}

bool DumpNaarBestand(const std::string& pad, const CAfdeling& afd, bool indeling,
                     std::string& fout) {
    // Binary mode keeps each line end a single byte on every platform, so dumps of the same data
    // can be compared byte for byte. An existing file is emptied.
    std::ofstream f(pad, std::ios::binary | std::ios::trunc);
    if (!f) {
        fout = "cannot write '" + pad + "': " + std::strerror(errno);
        return false;
    }
    // The classic locale gives a decimal point and no digit grouping, whatever global locale the
    // program has set.
    f.imbue(std::locale::classic());
    if (indeling)
        DumpIndeling(afd, f);
    else
        DumpInstantie(afd, f);
    // Pushes out the buffered text before the check. Otherwise a full disk might only show when
    // the stream closes, after true had been returned.
    f.flush();
    if (!f) {
        fout = "cannot write '" + pad + "'";
        return false;
    }
    return true;
}
