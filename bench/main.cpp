// vorn2-bench: builds a department (generated from a size and a seed), runs
// one engine on it and prints its figures as one JSON line on stdout: the
// instance, the result and its cost terms, the cost recomputed by the
// independent checker with the feasibility violations, the time of each
// phase and the peak memory.
//
// Exit codes: 0 when the checker agrees with the engine and finds no
// violation, 1 when it does not, 2 for bad arguments or a bad file.

#include <sys/resource.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/Checker.h"
#include "bench/Dump.h"
#include "bench/Generator.h"
#include "bench/Json.h"
#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/Codepage.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitAfwijking = 1;
constexpr int kExitArgumenten = 2;
constexpr double kTolerantie = 1e-3;

constexpr char kGebruik[] =
    "usage: vorn2-bench --generate S|R1|R2|L [--variant NAME[,NAME...]] [--seed N]\n"
    "                   | --file PATH\n"
    "                   [--engine indelen|turbo|zoek] [--seconds S]\n"
    "                   [--dump-instance PATH] [--dump-assignment PATH]\n"
    "\n"
    "  --generate ID        a generated department of size S, R1, R2 or L\n"
    "  --variant NAMES      variants, comma-separated: kans50 pins links klassencluster\n"
    "                       marked turbo0 turbo5 normaal grondig1 grondig100 p20 stamvast\n"
    "  --seed N             seed of the generator and of the engine's random source (1)\n"
    "  --file PATH          a department document (not available yet)\n"
    "  --engine E           indelen (default), turbo, or zoek (the scheme search)\n"
    "  --seconds S          search time of --engine zoek, whole seconds (5)\n"
    "  --dump-instance P    the department as tab-separated text, before the run\n"
    "  --dump-assignment P  each student's cluster per subject, after the run\n"
    "\n"
    "Prints one JSON line. Exit code 0 when the independent checker agrees with the\n"
    "engine's cost within 1e-3 and finds no violation, 1 otherwise, 2 on bad arguments.\n";

struct Argumenten {
    std::string maat;
    std::vector<std::string> varianten;
    unsigned seed = 1;
    std::string bestand;
    std::string engine = "indelen";
    int seconden = 5;
    std::string dumpInstantie;
    std::string dumpIndeling;
};

// Messages go to stderr as UTF-8, one line each; the run never waits.
class BenchUserInterface : public UserInterface {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon,
                              const std::string&) override {
        ++m_meldingen;
        std::string regel = Codepage::ToUtf8(text);
        for (char& c : regel)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "vorn2-bench: message: " << regel << '\n';
        switch (buttons) {
            case MessageButtons::YesNo:
            case MessageButtons::YesNoCancel:
                return MessageAnswer::Yes;
            default:
                return MessageAnswer::Ok;
        }
    }
    std::optional<std::string> ChooseFile(const FileChoice&) override { return std::nullopt; }
    bool RunDialog(DialogData&) override { return false; }
    void ShowFatal(const std::string& text) override {
        std::cerr << "vorn2-bench: fatal: " << Codepage::ToUtf8(text) << '\n';
    }
    void ShowPleaseWait(const std::string&, const std::string&) override {}
    void HidePleaseWait() override {}
    MessageAnswer ShowNotice(const std::string& text, const std::string& caption) override {
        return ShowMessage(text, MessageButtons::Ok, MessageIcon::None, caption);
    }
    void ShowReport(const std::string&, const std::string&) override {}
    void ProgressBegin() override {}
    void ProgressPercentage(int) override {}
    void ProgressText(const std::string&) override {}
    void ProgressEnd() override {}
    void SetClipboardText(const std::string&) override {}
    bool IsEscapePressed() override { return false; }
    void Beep() override {}

    int Meldingen() const { return m_meldingen; }

  private:
    int m_meldingen = 0;
};

int Fout(const std::string& tekst) {
    std::cerr << "vorn2-bench: " << tekst << "\n\n" << kGebruik;
    return kExitArgumenten;
}

template <class T>
bool LeesGetal(const std::string& s, T& uit) {
    const char* eind = s.data() + s.size();
    const auto r = std::from_chars(s.data(), eind, uit);
    return r.ec == std::errc() && r.ptr == eind && !s.empty();
}

std::vector<std::string> Splits(const std::string& s) {
    std::vector<std::string> delen;
    std::string deel;
    for (char c : s) {
        if (c == ',') {
            if (!deel.empty()) delen.push_back(deel);
            deel.clear();
        } else {
            deel += c;
        }
    }
    if (!deel.empty()) delen.push_back(deel);
    return delen;
}

// 0 on success, else the exit code after the message.
int LeesArgumenten(int argc, char** argv, Argumenten& a, bool& hulp) {
    bool seedGezet = false, variantGezet = false, secondenGezet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string optie = argv[i];
        if (optie == "--help" || optie == "-h") {
            hulp = true;
            return 0;
        }
        if (optie.rfind("--", 0) != 0) return Fout("unexpected argument '" + optie + "'");
        if (i + 1 >= argc) return Fout("option " + optie + " needs a value");
        const std::string w = argv[++i];
        if (optie == "--generate") {
            a.maat = w;
        } else if (optie == "--variant") {
            a.varianten = Splits(w);
            variantGezet = true;
        } else if (optie == "--seed") {
            if (!LeesGetal(w, a.seed)) return Fout("--seed needs a whole number, not '" + w + "'");
            seedGezet = true;
        } else if (optie == "--file") {
            a.bestand = w;
        } else if (optie == "--engine") {
            if (w != "indelen" && w != "turbo" && w != "zoek")
                return Fout("unknown engine '" + w + "' (indelen, turbo or zoek)");
            a.engine = w;
        } else if (optie == "--seconds") {
            if (!LeesGetal(w, a.seconden) || a.seconden < 0)
                return Fout("--seconds needs a whole number of seconds, not '" + w + "'");
            secondenGezet = true;
        } else if (optie == "--dump-instance") {
            a.dumpInstantie = w;
        } else if (optie == "--dump-assignment") {
            a.dumpIndeling = w;
        } else {
            return Fout("unknown option '" + optie + "'");
        }
    }
    if (a.maat.empty() == a.bestand.empty()) return Fout("give either --generate or --file");
    if (!a.bestand.empty() && (seedGezet || variantGezet))
        return Fout("--seed and --variant belong to --generate");
    if (secondenGezet && a.engine != "zoek") return Fout("--seconds belongs to --engine zoek");
    return 0;
}

double Ms(std::chrono::steady_clock::time_point van) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - van)
        .count();
}

// Times to the microsecond: finer digits are noise.
double Afgerond(double ms) {
    return std::round(ms * 1000.0) / 1000.0;
}

JsonRegel Overtredingen(const CheckerUitkomst& c) {
    JsonRegel j;
    j.Geheel("outside_groups", c.buitenGroepen)
        .Geheel("cluster_not_taken", c.nietGenomen)
        .Geheel("hour_clashes", c.urenBotsingen)
        .Geheel("pins", c.pinFouten)
        .Geheel("doorsnede", c.doorsnedeFouten)
        .Geheel("identiek", c.identiekFouten)
        .Geheel("partly_placed", c.deelsIngedeeld)
        .Geheel("placed_without_home_class", c.zonderStamklas)
        .Geheel("total", c.Overtredingen());
    return j;
}

JsonRegel CheckerTermen(const CheckerKosten& k) {
    JsonRegel j;
    j.Getal("optimum", k.optimum)
        .Getal("maximum", k.maximum)
        .Getal("klassencluster", k.klassencluster)
        .Getal("unplaced", k.nietIngedeeld)
        .Getal("width_net", k.breedteNetto)
        .Getal("width_gross", k.breedteBruto)
        .Getal("width_over", k.breedteOver)
        .Getal("no_klassencluster", k.geenKlassencluster)
        .Getal("klassencluster_idle", k.leegloopKlassencluster)
        .Getal("marked_idle", k.gemarkeerdeLeegloop);
    return j;
}

// Distinct packages counted here: the taken subjects and the pins.
int TelPakketten(const CAfdeling& afd) {
    std::map<std::vector<int>, int> pakketten;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        std::vector<int> sleutel;
        for (int n = 0; n < kMatrixVakken; ++n) {
            if (!ll.GetEntry(n).m_genomen) continue;
            sleutel.push_back(n);
            sleutel.push_back(ll.GetVastLijn(ll.GetEntry(n).m_vak));
        }
        ++pakketten[sleutel];
    }
    return static_cast<int>(pakketten.size());
}

// A signature of the final assignment (FNV-1a over student, subject number
// and cluster), so that a change of behaviour shows at a glance.
std::string Handtekening(const CAfdeling& afd) {
    std::uint64_t h = 1469598103934665603ull;
    auto meng = [&](std::uint32_t w) {
        for (int b = 0; b < 4; ++b) {
            h ^= (w >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int n = 0; n < kMatrixVakken; ++n) {
            const CLeerlingVak& e = ll.GetEntry(n);
            if (!e.m_genomen) continue;
            meng(static_cast<std::uint32_t>(i));
            meng(static_cast<std::uint32_t>(n));
            meng(e.m_cluster);
        }
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

int TelVertegenwoordigers(const CAfdeling& afd) {
    int n = 0;
    for (const CLeerling* r = afd.m_pakketKop; r && r != afd.GetSentinel(); r = r->m_volgendePakket)
        ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    Argumenten arg;
    bool hulp = false;
    if (const int code = LeesArgumenten(argc, argv, arg, hulp); code != 0) return code;
    if (hulp) {
        std::cout << kGebruik;
        return kExitOk;
    }
    if (!arg.bestand.empty()) {
        std::cerr << "vorn2-bench: --file " << arg.bestand
                  << ": loading a department document is not available yet; use --generate\n";
        return kExitArgumenten;
    }

    BenchUserInterface ui;
    SetUserInterface(&ui);

    // The instance.
    auto t = std::chrono::steady_clock::now();
    BenchInstantie inst;
    std::string fout;
    if (!Genereer({arg.maat, arg.varianten, arg.seed}, inst, fout)) return Fout(fout);
    const double genereerMs = Ms(t);
    CAfdeling& afd = *inst.afdeling;

    // The planted placement: the known upper bound, and a self-check of the
    // generator.
    ZetGeplant(inst, true);
    const CheckerUitkomst geplant = Controleer(afd);
    ZetGeplant(inst, false);

    if (!arg.dumpInstantie.empty() && !DumpNaarBestand(arg.dumpInstantie, afd, false, fout)) {
        std::cerr << "vorn2-bench: " << fout << '\n';
        return kExitArgumenten;
    }

    // The run.
    Random random(arg.seed);
    std::atomic<bool> stop{false};
    CIndeler indeler(afd, random, SystemClock::Instance(), &stop);
    t = std::chrono::steady_clock::now();
    indeler.SortPakketten();
    const double sorteerMs = Ms(t);
    const int vertegenwoordigers = TelVertegenwoordigers(afd);
    t = std::chrono::steady_clock::now();
    ZoekStatistiek zoek;
    if (arg.engine == "indelen") {
        indeler.Indelen();
        indeler.VerdeelStamklassen();
    } else if (arg.engine == "turbo") {
        indeler.IndelenTurbo();
        indeler.VerdeelStamklassen();
    } else {
        afd.m_zoektijd = arg.seconden;
        afd.m_zoektijdAangeslagen = arg.seconden;
        afd.SetMakingSchema(true);
        zoek = indeler.ZoekSchema();
        afd.SetMakingSchema(false);
    }
    const double runMs = Ms(t);
    const IndeelStatistiek stat = indeler.GetStatistiek();
    const double kostenNaRun = afd.m_kosten;

    // Feasibility as the engine left it, before a new analysis would mend it.
    t = std::chrono::steady_clock::now();
    const CheckerUitkomst naRun = Controleer(afd);
    const double controleMs = Ms(t);

    // The cost of the final state: a fresh analysis, then both sides.
    t = std::chrono::steady_clock::now();
    afd.InvalidateSort();
    indeler.SortPakketten();
    const double herSorteerMs = Ms(t);
    const KostenTermen termen = BerekenKostenTermen(afd);
    const RoosterbreedteTermen breedte = BerekenRoosterbreedteTermen(afd);
    const CheckerUitkomst eind = Controleer(afd);
    const double verschil = eind.kosten.totaal - afd.m_kosten;
    const bool eens = std::fabs(verschil) <= kTolerantie;

    if (!arg.dumpIndeling.empty() && !DumpNaarBestand(arg.dumpIndeling, afd, true, fout)) {
        std::cerr << "vorn2-bench: " << fout << '\n';
        return kExitArgumenten;
    }

    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    const double cpuMs = (gebruik.ru_utime.tv_sec + gebruik.ru_stime.tv_sec) * 1000.0 +
                         (gebruik.ru_utime.tv_usec + gebruik.ru_stime.tv_usec) / 1000.0;

    // Figures of the instance.
    int cluster = 0, klassikaal = 0, groepen = 0;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
        if (v == afd.m_stamVak) continue;
        if (v->IsKlassikaal()) {
            ++klassikaal;
        } else {
            ++cluster;
            groepen += v->m_aantalGroepen;
        }
    }
    JsonRegel instantie;
    instantie.Tekst("size", arg.maat)
        .TekstLijst("variants", arg.varianten)
        .Geheel("seed", arg.seed)
        .Geheel("students", afd.GetAantalLeerlingen())
        .Geheel("packages", TelPakketten(afd))
        .Geheel("package_representatives", vertegenwoordigers)
        .Geheel("cluster_subjects", cluster)
        .Geheel("class_wide_subjects", klassikaal)
        .Geheel("subjects", afd.m_aantalVakken)
        .Geheel("groups", groepen)
        .Geheel("home_classes", afd.GetAantalStamklassen())
        .Geheel("lines", afd.GetAantalClusterlijnen())
        .Geheel("periods", afd.GetAantalPerioden())
        .Geheel("total_kans", afd.GetTotaalGewicht())
        .Geheel("placements_counted", stat.aantalIndelingen)
        .Geheel("placements_max", stat.maxIndelingen)
        .Bool("turbo", stat.turbo)
        .Geheel("turbo_at_student", stat.turboBijLeerling)
        .Geheel("planted_fit", inst.geplantPassend)
        .Geheel("spoilt", inst.verstoord)
        .Geheel("planted_klassencluster", inst.geplantKlassencluster)
        .Geheel("doorsnede_links", inst.doorsnedeKoppelingen)
        .Geheel("identiek_links", inst.identiekKoppelingen)
        .Geheel("pinned_students", inst.gepindeLeerlingen)
        .Geheel("many_subjects_student", inst.veelVakkenLeerling);

    JsonRegel geplantJ;
    geplantJ.Getal("cost", geplant.kosten.totaal)
        .Geheel("unplaced", geplant.nietIngedeeld)
        .Geheel("violations", geplant.Overtredingen());

    JsonRegel termenJ;
    termenJ.Getal("optimum", termen.optimum)
        .Getal("maximum", termen.maximum)
        .Getal("klassencluster", termen.klassencluster)
        .Getal("unplaced", termen.nietIngedeeld)
        .Getal("width", termen.roosterbreedte)
        .Getal("width_net", breedte.netto)
        .Getal("width_gross", breedte.bruto)
        .Getal("width_over", breedte.overschrijding)
        .Getal("no_klassencluster", termen.geenKlassencluster)
        .Getal("klassencluster_idle", termen.leegloopKlassencluster)
        .Getal("marked_idle", termen.gemarkeerdeLeegloop);

    std::vector<int> netto;
    for (int p = 0; p < afd.GetAantalPerioden(); ++p) netto.push_back(afd.m_nettoBreedte.At(p));
    JsonRegel resultaat;
    resultaat.Getal("m_kosten", afd.m_kosten)
        .Getal("m_kosten_after_run", kostenNaRun)
        .Object("terms", termenJ)
        .Geheel("unplaced", afd.m_aantalNietIngedeeld)
        .Geheel("unplaced_weight", afd.m_gewichtNietIngedeeld)
        .Geheel("groups_over_max", eind.groepenBovenMaximum)
        .Geheel("excess_total", eind.overschrijdingTotaal)
        .Geheel("excess_worst", eind.overschrijdingGrootste)
        .Geheel("group_spread_worst", eind.grootsteSpreiding)
        .Lijst("home_class_sizes", eind.stamklasGrootte)
        .Lijst("home_class_boys", eind.stamklasJongens)
        .Lijst("home_class_girls", eind.stamklasMeisjes)
        .Geheel("klassencluster_line", afd.m_klassenclusterLijn)
        .Bool("klassencluster_candidate", eind.klassenclusterKandidaat)
        .Lijst("net_width", netto)
        .Geheel("gross_width", afd.m_brutoBreedte)
        .Tekst("assignment_signature", Handtekening(afd));

    JsonRegel checker;
    checker.Getal("cost", eind.kosten.totaal)
        .Object("terms", CheckerTermen(eind.kosten))
        .Getal("difference", verschil)
        .Bool("agrees", eens)
        .Getal("cost_after_run", naRun.kosten.totaal)
        .Getal("difference_after_run", naRun.kosten.totaal - kostenNaRun)
        .Geheel("unplaced", eind.nietIngedeeld)
        .Geheel("unplaced_weight", eind.gewichtNietIngedeeld)
        .Lijst("net_width", eind.nettoBreedte)
        .Geheel("gross_width", eind.brutoBreedte)
        .Object("violations", Overtredingen(naRun))
        .Geheel("violations_after_resort", eind.Overtredingen());

    const IndeelTijden& f = stat.tijden;
    JsonRegel tijden;
    tijden.Getal("generate", Afgerond(genereerMs))
        .Getal("sort", Afgerond(sorteerMs))
        .Getal("count", Afgerond(f.tellen))
        .Getal("first_pass", Afgerond(f.eersteRonde))
        .Getal("improvement_pass", Afgerond(f.optimalisatie))
        .Getal("turbo_count", Afgerond(f.turboTellen))
        .Getal("turbo_first_pass", Afgerond(f.turboEersteRonde))
        .Getal("turbo_rebuild", Afgerond(f.turboHerstel))
        .Getal("turbo_second_pass", Afgerond(f.turboTweedeRonde))
        .Getal("home_classes", Afgerond(f.stamklassen))
        .Getal("indelen", Afgerond(f.indelen))
        .Getal("run", Afgerond(runMs))
        .Getal("check", Afgerond(controleMs))
        .Getal("resort", Afgerond(herSorteerMs))
        .Getal("wall", Afgerond(Ms(start)))
        .Getal("cpu", Afgerond(cpuMs));

    JsonRegel regel;
    regel.Tekst("engine", arg.engine)
        .Object("instance", instantie)
        .Object("planted", geplantJ)
        .Object("result", resultaat)
        .Getal("checker_cost", eind.kosten.totaal)
        .Object("checker", checker)
        .Object("time_ms", tijden)
        .Getal("peak_rss_mb", gebruik.ru_maxrss / 1024.0)
        .Geheel("messages", ui.Meldingen());
    if (arg.engine == "zoek") {
        JsonRegel z;
        z.Geheel("combinations", zoek.combinaties)
            .Geheel("pruned", zoek.afgewezen)
            .Geheel("complete", zoek.volledig)
            .Geheel("improvements", zoek.verbeteringen)
            .Getal("best_cost", zoek.besteKosten)
            .Getal("time_to_best_ms", zoek.tijdTotBeste)
            .Getal("total_ms", zoek.totaal)
            .Bool("exhausted", zoek.uitgezocht)
            .Bool("stopped", zoek.gestopt)
            .Bool("timed_out", zoek.tijdOverschreden)
            .Geheel("search_seconds", arg.seconden);
        regel.Object("search", z);
    }
    std::cout << regel.Tekst() << '\n';
    std::cout.flush();
    SetUserInterface(nullptr);

    if (!eens || naRun.Overtredingen() > 0) {
        std::cerr << "vorn2-bench: " << (eens ? "" : "checker disagrees with m_kosten; ")
                  << naRun.Overtredingen() << " violation(s)\n";
        return kExitAfwijking;
    }
    return kExitOk;
}
