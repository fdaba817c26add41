/*
 * Runs the document's database commands without a person at the screen: the arguments are parsed
 * into one structure, from which the user interface here answers the dialogs those commands open.
 * An optional file is opened first, then comes the read, the write and the save, all on the same
 * document. The results go to standard output as a single JSON text, errors to the error stream.
 * The user interface is registered globally but lives in DraaiDatabase, so each way out after
 * registration unregisters it.
 */
#include "bench/BenchDatabase.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchDocument.h"
#include "bench/BenchRun.h"
#include "bench/BenchUi.h"
#include "bench/Json.h"
#include "document/DbDialogen.h"
#include "model/Afdeling.h"

namespace {

constexpr char kGebruik[] =
    "usage: vorn2-bench --db-read DSN --afdeling NAME [--klassen A,B,...] [--db-write DSN]\n"
    "                   [--nieuwe-stijl] [--save PATH]\n"
    "       vorn2-bench --file PATH --db-write DSN [--nieuwe-stijl] [--save PATH]\n"
    "\n"
    "  --db-read DSN     reads the department NAME from the data source, with the\n"
    "                    classes given (by default those the read preselects)\n"
    "  --db-write DSN    writes the department back: the one just read, or the one of\n"
    "                    a document saved after a read (--file)\n"
    "  --nieuwe-stijl    new-style lesson numbering (default: as the document had it)\n"
    "  --save PATH       the document after the commands, with its id map\n";

// An empty string or list means that the option was not given; the checks and steps in
// DraaiDatabase go by that.
struct DbArgumenten {
    std::string lezen, schrijven, afdeling, bestand, opslaan;
    std::vector<std::string> klassen;
    bool nieuweStijl = false;
};

// Answers the commands' dialogs from the arguments; never saves first.
class DbUserInterface : public BenchUserInterface {
  public:
    explicit DbUserInterface(const DbArgumenten& a) : m_a(a) {}
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override {
        // The base class still receives the message, but its answer is dropped. No to a three-way
        // question lets the command go on without saving; the other messages get Ok.
        BenchUserInterface::ShowMessage(text, buttons, icon, caption);
        return buttons == MessageButtons::YesNoCancel ? MessageAnswer::No : MessageAnswer::Ok;
    }
    // True accepts a dialog with the values filled in here. A dialog of another kind is refused
    // with false.
    bool RunDialog(DialogData& data) override {
        if (auto* k = dynamic_cast<CDbKlasKeuzeDlgData*>(&data)) {
            k->m_afdelingNaam = m_a.afdeling;
            // Without --klassen the preselection stays. Otherwise each mark is set anew: of 4A, 4B
            // and 4C, "4A,4C" chooses the first and third and clears the second. Names must match
            // exactly, and one that matches no class is passed over without a message.
            if (!m_a.klassen.empty())
                for (std::size_t i = 0; i < k->m_klassen.size(); ++i) {
                    bool gekozen = false;
                    for (const std::string& w : m_a.klassen) gekozen |= w == k->m_klassen[i];
                    k->m_gekozen[i] = gekozen;
                }
            return true;
        }
        if (auto* n = dynamic_cast<CLesnummeringDlgData*>(&data)) {
            // Without --nieuwe-stijl the choice the command filled in is accepted unchanged.
            if (m_a.nieuweStijl) n->m_keuze = 1;
            return true;
        }
        return false;
    }

  private:
    // A reference, so the arguments must outlive this object.
    const DbArgumenten& m_a;
};

// Starts with one empty piece and opens another at each comma, so "A,,B" gives three pieces, the
// middle one empty. Spaces are kept.
std::vector<std::string> Splits(const std::string& s) {
    std::vector<std::string> delen(1);
    for (char c : s)
        if (c == ',')
            delen.emplace_back();
        else
            delen.back() += c;
    return delen;
}

// Returns the exit code, so that a caller can report and leave in one statement.
int Fout(const std::string& tekst) {
    std::cerr << "vorn2-bench: " << tekst << "\n\n" << kGebruik;
    return kExitArgumenten;
}

}  // namespace

// Looks at every argument, values included, and checks only for presence; whether the combination
// makes sense is left to DraaiDatabase.
bool IsDatabaseOpdracht(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--db-read" || o == "--db-write") return true;
    }
    return false;
}

int DraaiDatabase(int argc, char** argv) {
    DbArgumenten a;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--nieuwe-stijl") {
            a.nieuweStijl = true;
            continue;
        }
        // Every option but --nieuwe-stijl takes the next argument as its value, even when that
        // starts with dashes. An unknown option at the very end is therefore reported as lacking a
        // value. When an option is repeated, the last value holds.
        if (i + 1 >= argc) return Fout(o + " needs a value");
        const std::string w = argv[++i];
        if (o == "--db-read")
            a.lezen = w;
        else if (o == "--db-write")
            a.schrijven = w;
        else if (o == "--afdeling")
            a.afdeling = w;
        else if (o == "--klassen")
            a.klassen = Splits(w);
        else if (o == "--file")
            a.bestand = w;
        else if (o == "--save")
            a.opslaan = w;
        else
            return Fout("unknown option '" + o + "' in database mode");
    }
    if (!a.lezen.empty() && a.afdeling.empty()) return Fout("--db-read needs --afdeling");
    // A write needs a document to write, from a read or a file. Both may be given: the file is
    // then opened first and the read runs on that document.
    if (a.lezen.empty() && a.bestand.empty()) return Fout("--db-write needs --db-read or --file");

    DbUserInterface ui(a);
    SetUserInterface(&ui);
    CBenchDocument doc;
    JsonRegel regel;
    int code = kExitOk;
    if (!a.bestand.empty() && !doc.OnOpenDocument(a.bestand)) {
        SetUserInterface(nullptr);
        std::cerr << "vorn2-bench: --file " << a.bestand << ": the document was refused\n";
        return kExitArgumenten;
    }
    if (!a.lezen.empty()) {
        if (!doc.WijzigUitwissel().SetDsn(a.lezen)) {
            SetUserInterface(nullptr);
            return Fout("--db-read: not a usable data source name");
        }
        doc.SetTitle(a.afdeling);
        const auto t = std::chrono::steady_clock::now();
        const bool ok = doc.OnReadDatabase();
        const CAfdeling& afd = doc.GetAfdeling();
        // The counts are reported after a failed read too, as the document then stands; "ok" tells
        // the two apart.
        regel.Object("read", JsonRegel()
                                 .Bool("ok", ok)
                                 .Getal("ms", Ms(t))
                                 .Geheel("students", afd.GetAantalLeerlingen())
                                 .Geheel("subjects", afd.m_aantalVakken - 1)
                                 .Geheel("classes", afd.GetAantalStamklassen())
                                 .Geheel("class_cluster_line", afd.m_klassenclusterLijn));
        if (!ok) code = 1;
    }
    // Skipped after a failed read, so that a document from such a read is not written back.
    if (code == kExitOk && !a.schrijven.empty()) {
        if (!doc.WijzigUitwissel().SetDsn(a.schrijven)) {
            SetUserInterface(nullptr);
            return Fout("--db-write: not a usable data source name");
        }
        const auto t = std::chrono::steady_clock::now();
        const bool ok = doc.OnWriteDatabase();
        // Fetched after the command, so that the figures are those of this write.
        const CDbSchrijfCijfers& c = doc.GetDbCijfers();
        regel.Object("write", JsonRegel()
                                  .Bool("ok", ok)
                                  .Getal("ms", Ms(t))
                                  .Bool("new_style", doc.GetUitwissel().m_dbIdMap.m_nieuweStijl)
                                  .Geheel("lessons", c.lessen)
                                  .Geheel("couplings", c.koppelingen)
                                  .Geheel("choices", c.keuzes)
                                  .Geheel("elements_added", c.elementen)
                                  .Geheel("students_without_record", c.zonderRecord));
        if (!ok) code = 1;
    }
    regel.Geheel("messages", ui.Meldingen());
    std::cout << regel.Tekst() << '\n';
    // Also done after a failed read or write. If the save fails as well, its exit code replaces
    // the earlier 1.
    if (!a.opslaan.empty()) {
        doc.SetModifiedFlag();
        if (!doc.OnSaveDocument(a.opslaan)) {
            std::cerr << "vorn2-bench: --save " << a.opslaan << ": the document was not saved\n";
            code = kExitArgumenten;
        }
    }
    SetUserInterface(nullptr);
    return code;
}
