#pragma once
// What the runner's engines share: the arguments, the department with its
// teachers and rooms, and the helpers that turn figures into JSON.
//
// Each engine is one function that runs on the department, adds its figures
// to the JSON line and returns the exit code; the table in main.cpp names
// them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchKqn.h"
#include "bench/Generator.h"
#include "bench/Json.h"

class BenchUserInterface;
class CAfdeling;
class CBenchDocument;
class Random;
struct CheckerUitkomst;
struct CheckerKosten;

constexpr int kExitOk = 0;
constexpr int kExitAfwijking = 1;
constexpr int kExitArgumenten = 2;
constexpr double kTolerantie = 1e-3;

struct Argumenten {
    std::string maat;
    std::vector<std::string> varianten;
    unsigned seed = 1;
    std::string bestand;
    std::string engine = "indelen";
    // Negative: the engine's own default.
    int seconden = -1;
    std::string dumpInstantie;
    std::string dumpIndeling;
    std::string opslaan;
    // The KQN import's dialog choices (--afdeling, --klassen, --klassikaal).
    KqnKeuzes kqn;
    // Exchange files read after --file, in order.
    std::vector<std::string> importen;
    // --export: kind and path, in order.
    std::vector<std::pair<std::string, std::string>> exports;
    // --clock SECONDS: the date and time an exchange file holds.
    std::optional<std::int64_t> klok;
};

struct BenchContext {
    BenchContext(const Argumenten& a, CAfdeling& d, BenchUserInterface& u,
                 std::chrono::steady_clock::time_point s)
        : arg(a), afd(d), ui(u), start(s) {}

    const Argumenten& arg;
    CAfdeling& afd;
    // The generated instance, or nullptr for a department from a file. Its
    // department may have moved into the document; afd is the one to use.
    BenchInstantie* inst = nullptr;
    // The document that holds the department, for a file, --save and the
    // teacher and room placement; nullptr otherwise. Its solvers hold the
    // teachers and rooms.
    CBenchDocument* doc = nullptr;
    // Teachers and rooms: generated, or as the file keeps them.
    BenchHouders docenten;
    BenchHouders lokalen;
    double bouwMs = 0.0;  // generating or loading
    // The planted placement's cost, unplaced and violations; empty for a file.
    JsonRegel geplant;
    bool heeftGeplant = false;
    BenchUserInterface& ui;
    std::chrono::steady_clock::time_point start;
};

using BenchEngine = int (*)(BenchContext& ctx, JsonRegel& regel);

// The assignment (indelen, turbo) and the scheme search (zoek).
int DraaiIndelen(BenchContext& ctx, JsonRegel& regel);
// The teacher placement (docenten) and the room placement (lokalen).
int DraaiDocLok(BenchContext& ctx, JsonRegel& regel);
// The rest-cluster coupling.
int DraaiRest(BenchContext& ctx, JsonRegel& regel);
// Maximaal Klassikaal.
int DraaiMaxKlassikaal(BenchContext& ctx, JsonRegel& regel);
// The scheme maker on the run controller's worker, stopped after the budget.
int DraaiSchemaMaker(BenchContext& ctx, JsonRegel& regel);

double Ms(std::chrono::steady_clock::time_point van);
// Times to the microsecond: finer digits are noise.
double Afgerond(double ms);

// Distinct packages (the taken subjects and the pins).
int TelPakketten(const CAfdeling& afd);
// Representatives of the package analysis; the department is sorted.
int TelVertegenwoordigers(const CAfdeling& afd);
// FNV-1a over student, subject number and cluster of the final assignment,
// so that a change of behaviour shows at a glance.
std::string Handtekening(const CAfdeling& afd);

JsonRegel Overtredingen(const CheckerUitkomst& c);
JsonRegel CheckerTermen(const CheckerKosten& k);

// The instance's shape: size (or file), variants, seed and the counts of
// the department, with the representatives of its first package analysis.
void InstantieBasis(const BenchContext& ctx, int vertegenwoordigers, JsonRegel& j);
// What the generator planted; nothing for a file.
void InstantieGeplant(const BenchContext& ctx, JsonRegel& j);
// The whole instance object for the engines other than the assignment,
// with their teachers and rooms.
JsonRegel Instantie(const BenchContext& ctx, int vertegenwoordigers);

// The summary every search engine reports: its quality, what it placed and
// failed, its passes, and the time to its best result (null without one).
JsonRegel Samenvatting(double kwaliteit, std::int64_t geplaatst, std::int64_t mislukt,
                       std::int64_t passes, bool gevonden, double tijdTotBesteMs);
// The times object, begun with generating or loading the department.
JsonRegel BouwTijden(const BenchContext& ctx);

// The department as an engine left it: its cost and assignment, and the
// checker's verdict (feasibility as left, cost after a fresh analysis).
// True when the checker agrees and finds no violation.
bool EindOordeel(CAfdeling& afd, JsonRegel& resultaat, JsonRegel& checker);
// The verdict: the checker agrees with the cost and the department as the run
// left it holds no violation; else says why on stderr.
bool Oordeel(bool eens, const CheckerUitkomst& naRun);
// The assignment the coupling engines start from: the packages sorted, all
// students assigned. When that leaves more students unplaced than the
// department allows (a generated department has a few spoilt packages), the
// allowance is raised to that number, since no trial assignment could pass
// otherwise. Returns the allowance before; vertegenwoordigers takes the
// representatives of the first package analysis.
int BeginIndeling(CAfdeling& afd, Random& random, int& vertegenwoordigers);

// "seconds_first" and "seconds_best": the times from the engine's start to
// its first result and to its best (null without a result).
void TijdTotResultaat(JsonRegel& regel, bool gevonden, double eersteMs, double besteMs);

// CPU, peak memory and messages; wall time since the start.
void Hulpbronnen(const BenchContext& ctx, JsonRegel& tijden, JsonRegel& regel);
