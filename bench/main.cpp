// vorn2-bench: builds a department (generated from a size and a seed, or
// opened from a document file), runs one engine on it and prints its figures
// as one JSON line on stdout: the instance, the result and its cost terms,
// the cost recomputed by the independent checker with the feasibility
// violations, the time of each phase and the peak memory.
//
// Exit codes: 0 when the checker agrees with the engine and finds no
// violation, 1 when it does not, 2 for bad arguments, a bad file or a
// department the engine refuses.

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchDatabase.h"
#include "bench/BenchDocLok.h"
#include "bench/BenchDocument.h"
#include "bench/BenchExport.h"
#include "bench/BenchRun.h"
#include "bench/BenchUi.h"
#include "bench/BenchUitwissel.h"
#include "bench/BenchUitwisselbestand.h"
#include "bench/Checker.h"
#include "bench/Dump.h"
#include "bench/Generator.h"
#include "bench/Json.h"
#include "document/VdcBestand.h"
#include "model/Afdeling.h"

namespace {

// Reads the options into one set of arguments, refuses combinations that do not belong together,
// and obtains a department from the generator or through a document. A context built on that
// department goes to the engine picked from a table, which fills the JSON line and returns the
// exit code. The instance dump comes before the run; the assignment dump, the exports and the save
// follow it and work on the same department. An engine that refuses skips these later steps, and a
// failure in one of them replaces the engine's exit code by the one for bad arguments.
constexpr char kGebruik[] =
    "usage: vorn2-bench --generate S|R1|R2|L [--variant NAME[,NAME...]] | --file PATH\n"
    "                   [--seed N] [--engine E] [--seconds S] [--save PATH]\n"
    "                   [--dump-instance PATH] [--dump-assignment PATH]\n"
    "                   [--afdeling NAME] [--klassen A,B,...] [--klassikaal VAK,...]\n"
    "                   [--export KIND PATH]... [--clock S]\n"
    "       vorn2-bench --db-read DSN --afdeling NAME [--klassen A,B] | --file PATH\n"
    "                   [--db-write DSN] [--nieuwe-stijl] [--save PATH]\n"
    "\n"
    "  --generate ID        a generated department of size S, R1, R2 or L, with teachers\n"
    "                       and rooms\n"
    "  --variant NAMES      variants, comma-separated: kans50 pins links klassencluster\n"
    "                       marked turbo0 turbo5 normaal grondig1 grondig100 p20 stamvast\n"
    "                       vastklassikaal\n"
    "  --file PATH          a department document (.vdc, or .qdv of the former version),\n"
    "                       or an exchange file read as its command reads it: .qxd\n"
    "                       students, .txt Morv students or subjects or a QXD subject\n"
    "                       list, .kqc a KQC file, .qvk a QVK link file (every column\n"
    "                       giving hours), .kqn a KQN file of the timetable\n"
    "                       product (imported); a further --file is read into the\n"
    "                       department of the ones before it\n"
    "  --afdeling NAME      for a .kqn file: the department name typed in the class\n"
    "                       dialog, which selects its classes\n"
    "  --klassen A,B,...    for a .kqn file: exactly these classes\n"
    "  --klassikaal V,...   for a .kqn file: the subjects everyone takes to make\n"
    "                       class-wide (without the options: the dialogs' preselection)\n"
    "  --seed N             seed of the generator and of the engine's random source (1)\n"
    "  --engine E           indelen (default), turbo, zoek (the scheme search),\n"
    "                       docenten or lokalen (teacher or room placement),\n"
    "                       rest (rest-cluster coupling), maxklas (Maximaal Klassikaal),\n"
    "                       schemamaker (Maak schema, through the run controller)\n"
    "  --seconds S          time budget in whole seconds of zoek, rest, maxklas and\n"
    "                       schemamaker (5), and of docenten and lokalen (60)\n"
    "  --save PATH          the department as a .vdc document, after the run, with its\n"
    "                       teachers, rooms and settings; what lives in vorn2.ini and\n"
    "                       vorn2.eig (WACHTTIJD, SCRATCHSAVE) and whether the planner\n"
    "                       fixed the class-cluster line are not in it\n"
    "  --dump-instance P    the department as tab-separated text, before the run\n"
    "  --dump-assignment P  each student's cluster per subject, after the run\n"
    "  --export KIND PATH   after the run, repeatable: qxd, morv, morv-vakken,\n"
    "                       morv-koppelingen, kqc (merged into the KQC file read),\n"
    "                       kqc-perioden, qvk, wpx (the link files), kwaliteit (the\n"
    "                       quality breakdown) or\n"
    "                       rapport1 .. rapport8 (the text reports), uitwissel-tijdvak or\n"
    "                       uitwissel-periode (the exchange file for the timetable\n"
    "                       product, with the settings of vorn2.ini)\n"
    "  --clock S            the date and time of the exchange file, in seconds since 1970\n"
    "\n"
    "Prints one JSON line. Exit code 0 when the independent checks agree with the\n"
    "engine (the cost within 1e-3) and find no violation, 1 otherwise, 2 on bad\n"
    "arguments, a bad file or a department the engine refuses.\n";

// The engines; one takes seconds when its search runs until it is stopped.
struct EngineInfo {
    const char* naam;
    // Fills the JSON line and returns the exit code; on kExitArgumenten the line is not printed.
    BenchEngine draai;
    // When false, an explicit --seconds is refused rather than ignored.
    bool seconden;
};

// Several names share one function, which is handed just the context and the JSON line. The name
// that was typed therefore has to reach it through the arguments the context is built from.
constexpr EngineInfo kEngines[] = {
    {"indelen", DraaiIndelen, false},      {"turbo", DraaiIndelen, false},
    {"zoek", DraaiIndelen, true},          {"docenten", DraaiDocLok, true},
    {"lokalen", DraaiDocLok, true},        {"rest", DraaiRest, true},
    {"maxklas", DraaiMaxKlassikaal, true}, {"schemamaker", DraaiSchemaMaker, true},
};

// The result points into the constant table, so it stays valid for the whole run; an unknown name
// gives null. LeesArgumenten tests for null when it reads --engine, and later calls dereference
// without a test, so the default engine in Argumenten must be in the table too.
const EngineInfo* VindEngine(const std::string& naam) {
    for (const EngineInfo& e : kEngines)
        if (naam == e.naam) return &e;
    return nullptr;
}

// Built from the table, so the message about an unknown engine follows when an engine is added
// there.
std::string EngineNamen() {
    std::string namen;
    for (const EngineInfo& e : kEngines) namen += std::string(namen.empty() ? "" : ", ") + e.naam;
    return namen;
}

// For mistakes in the arguments: the usage follows the message, and the exit code is returned so
// that a caller can write return Fout(...). Failures of files print their message without the
// usage.
int Fout(const std::string& tekst) {
    std::cerr << "vorn2-bench: " << tekst << "\n\n" << kGebruik;
    return kExitArgumenten;
}

// The whole text has to be the number: "12" passes, while "12x", " 12", "+12" and the empty string
// fail, as does a value too large for T. A negative number fails when T is unsigned. With "12x"
// the 12 has already been stored in uit when false comes back, so a caller must not use uit after
// a failure.
template <class T>
bool LeesGetal(const std::string& s, T& uit) {
    const char* eind = s.data() + s.size();
    const auto r = std::from_chars(s.data(), eind, uit);
    return r.ec == std::errc() && r.ptr == eind && !s.empty();
}

// Empty parts are dropped: "a,,b," gives a and b, and "," gives an empty list. Spaces are kept as
// part of a name.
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
    // Splits can return an empty list, which looks the same as an option that was not given. The
    // flags remember that it was typed, so that the checks at the end still refuse it in the wrong
    // company.
    bool variantGezet = false;
    bool kqnGezet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string optie = argv[i];
        // Help ends the reading at once, so the arguments after it and the checks on combinations
        // are skipped. A mistake before it is still reported first.
        if (optie == "--help" || optie == "-h") {
            hulp = true;
            return 0;
        }
        if (optie.rfind("--", 0) != 0) return Fout("unexpected argument '" + optie + "'");
        // Each option from here on takes at least one value, so this one test guards the read of
        // argv below. The value is taken as it is, even when it starts with two dashes.
        if (i + 1 >= argc) return Fout("option " + optie + " needs a value");
        const std::string w = argv[++i];
        if (optie == "--clock") {
            // Parsed into a local first, so a.klok is set only after the whole text proved to be a
            // number.
            std::int64_t s = 0;
            if (!LeesGetal(w, s)) return Fout("--clock needs seconds since 1970, not '" + w + "'");
            a.klok = s;
            continue;
        }
        if (optie == "--generate") {
            a.maat = w;
        } else if (optie == "--variant") {
            a.varianten = Splits(w);
            variantGezet = true;
        } else if (optie == "--seed") {
            if (!LeesGetal(w, a.seed)) return Fout("--seed needs a whole number, not '" + w + "'");
        } else if (optie == "--file") {
            (a.bestand.empty() ? a.bestand : a.importen.emplace_back()) = w;
        } else if (optie == "--engine") {
            if (!VindEngine(w)) return Fout("unknown engine '" + w + "' (" + EngineNamen() + ")");
            a.engine = w;
        } else if (optie == "--seconds") {
            // Negative values are refused because a negative a.seconden stands for an option that
            // was not given, which the check on the engine relies on.
            if (!LeesGetal(w, a.seconden) || a.seconden < 0)
                return Fout("--seconds needs a whole number of seconds, not '" + w + "'");
        } else if (optie == "--save") {
            if (!HeeftExtensie(w, ".vdc")) return Fout("--save needs a path ending in .vdc");
            a.opslaan = w;
        } else if (optie == "--afdeling") {
            a.kqn.afdeling = w;
        } else if (optie == "--klassen") {
            a.kqn.klassen = Splits(w);
        } else if (optie == "--klassikaal") {
            a.kqn.klassikaal = Splits(w);
            kqnGezet = true;
        } else if (optie == "--dump-instance") {
            a.dumpInstantie = w;
        } else if (optie == "--dump-assignment") {
            a.dumpIndeling = w;
        } else if (optie == "--export") {
            // The kind is tested before its path is asked for, so a misspelt kind is named even
            // when it is the last argument.
            if (!IsExportSoort(w) && !IsRapportSoort(w) && !IsUitwisselExport(w))
                return Fout("unknown --export kind '" + w + "'");
            if (i + 1 >= argc) return Fout("--export " + w + " needs a path");
            // The second value of this option, read with a step of its own. The pairs keep the
            // order in which they were typed, and the exports are written in that order.
            a.exports.push_back({w, argv[++i]});
        } else {
            return Fout("unknown option '" + optie + "'");
        }
    }
    // Equal means both were given or neither was; exactly one source is accepted.
    if (a.maat.empty() == a.bestand.empty()) return Fout("give either --generate or --file");
    if (!a.bestand.empty() && variantGezet) return Fout("--variant belongs to --generate");
    // Looks at the first --file only: a .kqn file among the further ones does not make these
    // options valid.
    if ((a.kqn.afdeling || a.kqn.klassen || kqnGezet) && !HeeftExtensie(a.bestand, ".kqn"))
        return Fout("--afdeling, --klassen and --klassikaal belong to a .kqn --file");
    // Checked after the loop because --engine may come after --seconds on the command line.
    if (a.seconden >= 0 && !VindEngine(a.engine)->seconden)
        return Fout("--engine " + a.engine + " takes no --seconds");
    return 0;
}

// The runner's interface for as long as main runs.
class UiScope {
  public:
    // Keeps no copy, so the interface has to outlive the scope.
    explicit UiScope(UserInterface& ui) { SetUserInterface(&ui); }
    ~UiScope() { SetUserInterface(nullptr); }
    UiScope(const UiScope&) = delete;
    UiScope& operator=(const UiScope&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so that time measured from it includes reading the arguments and
    // building the department.
    const auto start = std::chrono::steady_clock::now();
    // The database commands have arguments of their own, which LeesArgumenten would refuse as
    // unknown options, so they branch off before it.
    if (IsDatabaseOpdracht(argc, argv)) return DraaiDatabase(argc, argv);
    Argumenten arg;
    bool hulp = false;
    if (const int code = LeesArgumenten(argc, argv, arg, hulp); code != 0) return code;
    if (hulp) {
        std::cout << kGebruik;
        return kExitOk;
    }
    BenchUserInterface ui;
    // Declared after ui and before the document, so on leaving main the document goes first, then
    // the registration, then the interface itself. Neither the engine nor the document's
    // destructor runs without an interface.
    UiScope scope(ui);

    // The department: generated, or opened from its file. A document holds
    // it when it comes from a file or goes to one, and for the teacher and
    // room placement, which the document wires.
    const bool metDocument = !arg.bestand.empty() || !arg.opslaan.empty() || !arg.exports.empty() ||
                             arg.engine == "docenten" || arg.engine == "lokalen";
    auto t = std::chrono::steady_clock::now();
    // Stays without a department when the input is a file; the test on inst.afdeling further down
    // tells the two sources apart.
    BenchInstantie inst;
    std::unique_ptr<CBenchDocument> doc;
    if (metDocument) doc = std::make_unique<CBenchDocument>();
    CAfdeling* afd = nullptr;
    if (!arg.bestand.empty()) {
        std::string fout;
        bool gelezen = false;
        if (HeeftExtensie(arg.bestand, ".kqn"))
            gelezen = ImporteerKqn(*doc, arg.bestand, arg.kqn, fout);
        else if (IsUitwisselBestand(arg.bestand))
            gelezen = OpenUitwisselBestand(*doc, arg.bestand, fout);
        else
            gelezen = doc->OnOpenDocument(arg.bestand);
        // The document's own open function is not given fout, so for a document file the message
        // ends after the fixed text.
        if (!gelezen) {
            std::cerr << "vorn2-bench: --file " << arg.bestand << ": the document was refused "
                      << fout << "\n";
            return kExitArgumenten;
        }
        // Each --file after the first is read into the same document, in the order typed; the
        // first one that fails ends the run.
        for (const std::string& pad : arg.importen) {
            if (!OpenUitwisselBestand(*doc, pad, fout)) {
                std::cerr << "vorn2-bench: --file " << fout << '\n';
                return kExitArgumenten;
            }
        }
        // Taken after the last import, so it refers to the department the document ends up with.
        afd = &doc->GetAfdeling();
    } else {
        std::string fout;
        // The size and the variant names are checked by the generator and not while reading the
        // arguments, so a refusal here is still an argument mistake and shows the usage.
        if (!Genereer({arg.maat, arg.varianten, arg.seed}, inst, fout)) return Fout(fout);
        // The context and the dumps keep using this object after it is moved into a document, so
        // they rely on ownership changing hands while the object stays where it is.
        afd = inst.afdeling.get();
    }
    BenchContext ctx(arg, *afd, ui, start);
    ctx.bouwMs = Ms(t);
    ctx.doc = doc.get();

    // Has to be tested before the move into the document below, which leaves inst without its
    // department.
    if (inst.afdeling) {
        ctx.inst = &inst;
        ctx.docenten = inst.docenten;
        ctx.lokalen = inst.lokalen;
        // The planted placement: the known upper bound, and a self-check of
        // the generator.
        ZetGeplant(inst, true);
        // The placement is checked while it is planted and taken away right after. If it stayed,
        // the engine would start from the known solution instead of an unassigned department.
        const CheckerUitkomst geplant = Controleer(*afd);
        ZetGeplant(inst, false);
        ctx.geplant.Getal("cost", geplant.kosten.totaal)
            .Geheel("unplaced", geplant.nietIngedeeld)
            .Geheel("violations", geplant.Overtredingen());
        ctx.heeftGeplant = true;
        if (doc) {
            // The teachers and rooms without groups: the solver finds its own.
            doc->VervangAfdeling(std::move(inst.afdeling));
            std::string fout;
            if (!VoegHoudersToe(doc->GetDocenten(), inst.docenten, false, fout) ||
                !VoegHoudersToe(doc->GetLokalen(), inst.lokalen, false, fout)) {
                std::cerr << "vorn2-bench: " << fout << '\n';
                return kExitArgumenten;
            }
        }
    } else {
        // The document exists here: without a generated department there was a --file, and that is
        // one of the conditions for making one.
        ctx.docenten = HoudersVan(doc->GetDocenten(), *afd);
        ctx.lokalen = HoudersVan(doc->GetLokalen(), *afd);
    }

    std::string fout;
    // Written before the engine runs, so the text shows the department as the engine received it.
    // The boolean chooses between the instance (false) and the assignment (true).
    if (!arg.dumpInstantie.empty() && !DumpNaarBestand(arg.dumpInstantie, *afd, false, fout)) {
        std::cerr << "vorn2-bench: " << fout << '\n';
        return kExitArgumenten;
    }

    JsonRegel regel;
    // A code of 1 does not stop the rest: when the checker disagrees, the dump, the exports and
    // the document are still written and the code is returned at the end.
    const int code = VindEngine(arg.engine)->draai(ctx, regel);
    if (code == kExitArgumenten) return code;  // refused before it ran
    std::cout << regel.Tekst() << '\n';
    // The figures are out before any file is written, so a failing export gives exit code 2 but
    // still leaves the JSON line on stdout.
    std::cout.flush();

    if (!arg.dumpIndeling.empty() && !DumpNaarBestand(arg.dumpIndeling, *afd, true, fout)) {
        std::cerr << "vorn2-bench: " << fout << '\n';
        return kExitArgumenten;
    }
    // Asking for an export is one of the conditions for making a document, so doc is not null
    // here; the same holds for --save below.
    for (const auto& [soort, pad] : arg.exports) {
        if (IsUitwisselExport(soort)) {
            if (!SchrijfUitwisselExport(*doc, soort, pad, arg.klok, fout)) {
                std::cerr << "vorn2-bench: " << fout << '\n';
                return kExitArgumenten;
            }
        } else if (IsRapportSoort(soort)) {
            // This call takes no fout, so main has no text of its own to print when it fails.
            if (!ExporteerRapport(*doc, soort, pad)) return kExitArgumenten;
        } else if (!Exporteer(*doc, soort, pad, fout)) {
            std::cerr << "vorn2-bench: " << fout << '\n';
            return kExitArgumenten;
        }
    }
    // Last, after the exports: when one of those fails, no document is saved.
    if (!arg.opslaan.empty()) {
        doc->SetModifiedFlag();
        if (!doc->OnSaveDocument(arg.opslaan)) {
            std::cerr << "vorn2-bench: --save " << arg.opslaan << ": the document was not saved\n";
            return kExitArgumenten;
        }
    }
    return code;
}
