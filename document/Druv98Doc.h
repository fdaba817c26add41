#pragma once
// The document: one department with everything the planner keeps beside it
// (settings of the scheme view, the teacher and room solvers, the rest-cluster
// solver, the database link, the display font), its mode flags, its
// recalculation chain, its VDC file and its scratch saves.
//
// No toolkit here: the views, the assignment and the run controller are
// reached through the small interfaces of DocumentDelen.h, the planner
// through TheUserInterface(). The document owns its solvers and serves the
// engines that run on the user-interface thread through their document
// interfaces (DocLokDocument, MaxKlassikaalDocument).
//
// Threads: everything runs on the user-interface thread except SaveScratch,
// which the scheme maker calls on its worker while the user-interface thread
// only paints. m_threadBezig is guarded by m_lock, the pass counter by the run
// controller's lock, the scratch list by its own lock.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentDelen.h"
#include "document/Lettertype.h"
#include "engine/MaxKlassikaal.h"
#include "engine/PlaatsDocLok.h"
#include "model/Canvas.h"
#include "model/DbIdMap.h"
#include "model/NaamLijst.h"
#include "model/VoortgangMelder.h"
#include "platform/Random.h"

class ArchiveReader;
class ArchiveWriter;
class ByteSink;
class CAfdeling;
class CEigStore;
class CStamklasTabel;
class CTijdwensDatabase;
class Clock;
class DocLokCSOP;
class RestCSOP;
struct CVdcInhoud;

// What the document uses of the application; all outlive every document and
// any may be missing (tests, tools).
struct CDocumentOmgeving {
    CEigStore* eigStore = nullptr;
    const CStamklasTabel* stamklasTabel = nullptr;
    // The application's time-wish database, which the teacher entry records.
    CTijdwensDatabase* tijdwensDatabase = nullptr;
};

// Why a document file was refused.
enum class VdcLeesFout {
    Geen,
    VerkeerdeTag,      // QZB052
    AfdelingControle,  // QZB053
    Afsluiter,         // QZB054
    Beschadigd,        // truncated, or a count, index or length out of bounds
};

struct CVdcLeesUitkomst {
    VdcLeesFout fout = VdcLeesFout::Geen;
    // Where the reader stopped, in bytes from the start, and why (English).
    std::size_t positie = 0;
    std::string detail;
    bool Gelukt() const { return fout == VdcLeesFout::Geen; }
    // "QZB052" to "QZB054", or empty.
    std::string Code() const;
};

class CDruv98Doc : public CVoortgangMelder, public DocLokDocument, public MaxKlassikaalDocument {
  public:
    // The file version this program writes.
    static constexpr std::int32_t kVersieMajor = 4;
    static constexpr std::int32_t kVersieMinor = 0;
    static constexpr char kStandaardDsn[] = "Zarvo";
    // Files larger than this are refused before they are read.
    static constexpr std::size_t kMaxBestandGrootte = std::size_t{512} << 20;

    explicit CDruv98Doc(const CDocumentOmgeving& omgeving = {});
    ~CDruv98Doc() override;
    CDruv98Doc(const CDruv98Doc&) = delete;
    CDruv98Doc& operator=(const CDruv98Doc&) = delete;

    // The parts; each setter takes over the old part's place at once.
    void SetViews(CDocumentViews* views) { m_views = views; }
    void SetRekenwerk(std::unique_ptr<CAfdelingRekenwerk> rekenwerk);
    void SetRunBesturing(std::unique_ptr<CRunBesturing> run);
    CRunBesturing& GetRunBesturing() { return *m_runController; }
    // The clock of the engines and of the random word of a saved file; not
    // owned. Setting it seeds the engines' generator from it again.
    void SetClock(const Clock* clock);
    // The engines' generator, seeded from the clock; a test seeds it itself.
    Random& GetRandom() { return m_random; }
    void SeedRandom(unsigned seed) { m_random.Seed(seed); }

    CAfdeling& GetAfdeling() const { return *m_afdeling; }
    // A new department in place of the old one (an import, a change of the
    // period capacity): the solvers are made anew for it, empty.
    void VervangAfdeling(std::unique_ptr<CAfdeling> afdeling);
    DocLokCSOP& GetDocenten() const { return *m_docenten; }
    DocLokCSOP& GetLokalen() const { return *m_lokalen; }
    RestCSOP& GetRestclusters() const { return *m_restCsop; }

    // Path, title and the modified flag, as the framework kept them.
    const std::string& GetPathName() const { return m_pad; }
    // The title becomes the file name of the path.
    void SetPathName(const std::string& pad);
    const std::string& GetTitle() const { return m_titel; }
    void SetTitle(const std::string& titel) { m_titel = titel; }
    bool IsModified() const { return m_gewijzigd; }
    void SetModifiedFlag(bool gewijzigd = true) { m_gewijzigd = gewijzigd; }
    void UpdateAllViews();

    // Scroll sizes of the scheme pane and the student pane.
    Size GetSchemaSize() const;
    Size GetLeerlingSchemaSize();

    void EndEditModes(bool endCellEdit);

    // The recalculation chain.
    void SortPakketten(bool p);
    // Rebuilds the rest-cluster plan when it is not computed: every hour on
    // a quarp of its own with identiteit, else the greedy plan around the
    // valid placements.
    void UpdateRestclusters(bool identiteit) override;
    void UpdateAfdeling(bool identiteit) override;
    bool SetAantalPerioden(int p);
    void ClearRestclusterFlags() override;
    void ResetDocOK();
    void ResetLokOK();
    void ResetDocLokOK();

    int GetNettoRoosterbreedte() override;
    double GetNettoKwaliteit();

    // What the teacher and room placement uses of the document.
    DocLokCSOP& GetDocLok(bool docenten) override;
    int GetWachttijd() const override { return m_wachttijd; }
    bool IsDocOK() const override { return m_docOk != 0; }
    void SetDocOK(bool ok) override { m_docOk = ok ? 1 : 0; }
    bool IsLokOK() const override { return m_lokOk != 0; }
    void SetLokOK(bool ok) override { m_lokOk = ok ? 1 : 0; }
    std::unique_ptr<CSOPState> BewaarRestclusterPlan() override;
    // The rest-cluster problem is built again for the placements now valid,
    // which the plan was computed around, and the plan goes into its states.
    void HerstelRestclusterPlan(const CSOPState& plan) override;

    // What Maximaal Klassikaal uses of the document.
    void KlassikaalGewijzigd() override;
    // Command 32774: every student assigned, then the home classes.
    void AssignAllLeerlingen() override;

    // Home-class names through the application's conversion table.
    std::string GetAfdelingNaam() const;
    int FindStamklasTabelIndex() const;
    std::string GetStamklasNaam(int rij, int k) const;
    int GetStamklasIndex(const std::string& naam, int rij) const;
    bool HeeftStamklasParallel() const;

    bool IsVersionBefore(int major, int minor) const;
    bool IsVersionAtLeast(int major, int minor) const { return !IsVersionBefore(major, minor); }
    bool IsThreadBusy() const;
    void SetThreadBusy(bool b);
    std::int32_t GetRondeTeller();
    void SetRondeTeller(std::int32_t n);

    // Command 32843: a second, randomised assignment of all students.
    void OnTweedeRandomIndeling();
    // Commands 32825 and 32826: teacher (room) entry mode on or off; on
    // entering it an invalid placement is made again.
    void OnDocentenInvoeren();
    void OnLokalenInvoeren();
    // Places the teachers (docenten) or the rooms on the user-interface
    // thread, Escape ending the search; with show the closing notice may
    // be shown. True when the placement kept succeeded.
    bool PlaatsDocLok(bool docenten, bool show);
    // Commands 32866 and 32857: the Maximaal Klassikaal dialog.
    void OnMaximaalKlassikaal();
    void OnMaximaalKlassikaal2() { OnMaximaalKlassikaal(); }
    // Tells the planner when a class cluster was asked for and none was made.
    void WarnKlassenclusterMislukt();
    // "Schema/Test": the teacher solver's holders in a message box.
    void OnSchemaTest();
    std::string MaakSchemaTestTekst() const;

    // The data source name of the database link, which a document file may
    // set: a plain ODBC name, 1 to 32 characters, no control characters and
    // none of []{}(),;?*=!@\ so that it cannot add keywords to a connection.
    static bool IsGeldigeDsn(const std::string& dsn);
    const std::string& GetDsn() const { return m_dsn; }
    // False, and nothing changed, for a name that is not valid.
    bool SetDsn(const std::string& dsn);

    // The VDC file.
    // Opens a VDC or QDV file. A refused file shows its message (with its
    // code) and changes nothing of this document.
    bool OnOpenDocument(const std::string& pad);
    // Saves atomically; the document is clean only when the file is whole on
    // disk. A failure is shown and leaves the old file and the modified flag.
    bool OnSaveDocument(const std::string& pad);
    void OnCloseDocument();
    // Reads a whole file's bytes into this document; qdv for the former
    // format. Shows nothing of its own, changes nothing on refusal.
    CVdcLeesUitkomst LeesDocument(const std::uint8_t* data, std::size_t size, bool qdv);
    // Writes the whole document as a VDC file for the target path (whose
    // extension decides, as the old program's archive did). False, after the
    // message, for a QDV target; throws ArchiveError when the sink fails.
    bool SchrijfDocument(ByteSink& sink, const std::string& doelPad);

    // Scratch saves.
    std::string GetScratchFileName(int n) const;
    void SaveScratch();
    void RenumberScratchFiles();
    // Emptied when a scheme-maker run starts.
    void LeegScratchLijst();
    CNaamLijst GetScratchLijst() const;

    // Fields in the order of the old document. The department and the parts
    // made for it are private: they are replaced together.
  private:
    std::unique_ptr<CAfdeling> m_afdeling;

  public:
    std::int32_t m_versieMajor = kVersieMajor;
    std::int32_t m_versieMinor = kVersieMinor;
    std::uint8_t m_individueel = 0;
    std::uint8_t m_schemaModus = 1;
    std::uint8_t m_maximaModus = 1;
    std::uint8_t m_parallelModus = 0;
    std::uint8_t m_parallelStap1 = 0;
    std::uint8_t m_parallelStap2 = 0;
    std::uint8_t m_parallelStap3 = 0;

  private:
    std::uint8_t m_threadBezig = 0;  // only under m_lock
    mutable std::mutex m_lock;
    std::unique_ptr<CRunBesturing> m_runController;
    std::int32_t m_rondeTeller = 0;  // only under the run controller's lock

  public:
    // Written by the worker while a run goes on.
    std::atomic<std::int32_t> m_aantalVerbeteringen{0};
    std::int64_t m_startTijd = 0;
    std::int32_t m_wachttijd = 1000;
    std::uint8_t m_zoekenKlaar = 0;
    CDbIdMap m_dbIdMap;
    std::uint8_t m_uitDatabase = 0;
    std::int32_t m_parallelAfstand = 1;
    std::uint8_t m_randomStart = 0;

  private:
    std::unique_ptr<RestCSOP> m_restCsop;
    // Both read the rest-cluster plan's group compatibility.
    std::unique_ptr<DocLokCSOP> m_docenten;
    std::unique_ptr<DocLokCSOP> m_lokalen;

  public:
    std::uint8_t m_pakketWijzigen = 0;
    std::uint8_t m_docentInvoer = 0;
    std::uint8_t m_isVdc = 0;
    std::uint8_t m_docOk = 0;
    std::uint8_t m_metDocenten = 1;
    std::uint8_t m_lokaalInvoer = 0;
    std::uint8_t m_lokOk = 0;
    std::uint8_t m_metLokalen = 1;
    std::string m_reserveTekst = "XX";
    std::optional<CLettertype> m_font = CLettertype{};
    std::uint8_t m_slechterIsGeen = 1;
    std::int32_t m_printOndermarge = 30;
    std::string m_kqcPad;
    std::uint8_t m_planning = 0;
    std::int32_t m_groepenPerBlok = 0;
    // Working flags of the tijdvak-mode exchange writer.
    std::array<std::uint8_t, 3> m_uitwisselVlaggen{1, 0, 1};
    // Time wishes as the scheme maker and the teacher placement record them.
    std::int32_t m_tijdwensTeller1 = 0;
    std::int32_t m_tijdwensTeller2 = 0;
    const CTijdwensDatabase* m_tijdwensDatabase = nullptr;
    std::uint8_t m_metTijdwensen = 0;
    std::int32_t m_tijdwensNiveau = 0;
    // The Maximaal Klassikaal weights: by subject name and line character,
    // and by subject name.
    CNaamLijst m_mkLijst1;
    CNaamLijst m_mkLijst2;
    // A class-wide link was made or removed since the flag was cleared.
    bool m_klassikaalGewijzigd = false;
    std::int32_t m_scratchSave = 0;
    // Cleared while a scratch file is written: the save then comes from the
    // worker itself and must not stop it.
    std::atomic<bool> m_geenScratch{true};

  protected:
    // The sink a save writes its file through; a test wraps it to make the
    // save fail part-way.
    virtual ByteSink& SaveSink(ByteSink& bestand) { return bestand; }

  private:
    friend struct CVdcLezer;

    // The solvers for a department; the teacher and room solvers read the
    // rest-cluster solver's group compatibility.
    std::unique_ptr<RestCSOP> MaakRestcluster(CAfdeling& afd) const;
    std::unique_ptr<DocLokCSOP> MaakDocLok(const std::string& naam, CAfdeling& afd,
                                           RestCSOP& rest) const;
    // The problem of the department with the placements now valid; false
    // after telling the planner when the department is beyond its limits.
    bool BouwRestclusterProbleem();
    // Teacher or room entry mode on or off.
    void DocLokInvoeren(bool docenten);
    void VoerIn(CVdcInhoud& inhoud);
    void Schrijf(ArchiveWriter& ar);
    // The stem and the tail that a scratch number goes between.
    void ScratchNaamDelen(std::string& stam, std::string& staart, bool& opgevuld) const;
    // The stem this document writes its scratch files under.
    std::string ScratchStam(const std::string& stam) const;
    void GeefScratchStammenVrij();

    CDocumentOmgeving m_omgeving;
    CDocumentViews* m_views = nullptr;
    std::unique_ptr<CAfdelingRekenwerk> m_rekenwerk;
    const Clock* m_clock = nullptr;
    // The engines' generator, seeded from the clock; the filler words of a
    // saved file come from a generator of their own.
    Random m_random;
    std::string m_dsn = kStandaardDsn;
    std::string m_pad;
    std::string m_titel;
    bool m_gewijzigd = false;

    mutable std::mutex m_scratchLock;
    CNaamLijst m_scratchLijst;  // only under m_scratchLock
    // The scratch stems this document claimed, by the stem its path gives,
    // so that no two documents of this process write the same scratch files.
    // Guarded by the claims' own lock.
    mutable std::map<std::string, std::string> m_scratchStammen;
};
