#pragma once
// The document: one department with everything the planner keeps beside it
// (settings of the scheme view, the teacher and room solvers, the rest-cluster
// solver, the database link, the display font), its mode flags, its
// recalculation chain, its VDC file and its scratch saves.
//
// No toolkit here: the views and the assignment are reached through the
// small interfaces of DocumentDelen.h, the planner through TheUserInterface().
// The document owns its solvers and its run controller, and serves the
// engines through their document interfaces (DocLokDocument,
// MaxKlassikaalDocument, and CRunDocument for the runs on the worker).
//
// Threads: everything runs on the user-interface thread except the
// CRunDocument calls of a run's worker (the scratch saves and the validity
// flags). While a run is active the worker owns the department and the
// solvers: every command that changes them, the scratch list or anything a
// scratch save writes calls StopRun first. The pass counter lives in the run
// controller, under its lock; the scratch list is under its own lock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentDelen.h"
#include "document/Lettertype.h"
#include "engine/MaxKlassikaal.h"
#include "engine/PlaatsDocLok.h"
#include "exchange/DbSchrijven.h"
#include "exchange/UitwisselToestand.h"
#include "model/NaamLijst.h"
#include "model/VoortgangMelder.h"
#include "platform/Canvas.h"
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
struct CKqnStamklasBron;
enum class RapportSoort : std::int32_t;
struct CUitwisselInstellingen;
struct CVdcInhoud;

// What the document uses of the application; all outlive every document and
// any may be missing (tests, tools).
struct CDocumentOmgeving {
    CEigStore* eigStore = nullptr;
    // The settings raise its maximum of departments.
    CStamklasTabel* stamklasTabel = nullptr;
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
    // What a file that was read told the planner on the way (the model's
    // limits, a data source name that cannot be used), to be shown once.
    std::vector<std::string> opmerkingen;
    bool Gelukt() const { return fout == VdcLeesFout::Geen; }
    // "QZB052" to "QZB054", or empty.
    std::string Code() const;
};

// What the scheme maker and the rest-cluster coupling take into account; the
// option dialogs edit it, a run copies it at its start.
struct CRekenOpties {
    std::uint8_t randomStart = 0;     // "(Her)-starten random"
    std::uint8_t metDocenten = 1;     // "Rekening houden met docenten"
    std::uint8_t metLokalen = 1;      // "Rekening houden met lokalen"
    std::uint8_t slechterIsGeen = 1;  // "Beschouw slechtere oplossing als geen oplossing"

    friend bool operator==(const CRekenOpties&, const CRekenOpties&) = default;
};

// How the views lay out and print the scheme and the quarp plan.
struct CWeergaveOpties {
    std::int32_t parallelAfstand = 1;  // columns between the scheme and the link tables
    std::int32_t printOndermarge = 30;  // bottom margin of a printed page, in pixels
    std::int32_t groepenPerBlok = 0;    // groups per block in the quarp plan

    friend bool operator==(const CWeergaveOpties&, const CWeergaveOpties&) = default;
};

class CDruv98Doc : public CVoortgangMelder,
                   public DocLokDocument,
                   public MaxKlassikaalDocument,
                   public CRunDocument {
  public:
    // The file version this program writes.
    static constexpr std::int32_t kVersieMajor = 4;
    static constexpr std::int32_t kVersieMinor = 0;
    // Files larger than this are refused before they are read.
    static constexpr std::size_t kMaxBestandGrootte = std::size_t{512} << 20;

    explicit CDruv98Doc(const CDocumentOmgeving& omgeving = {});
    ~CDruv98Doc() override;
    CDruv98Doc(const CDruv98Doc&) = delete;
    CDruv98Doc& operator=(const CDruv98Doc&) = delete;

    // The parts; each setter takes over the old part's place at once.
    void SetViews(CDocumentViews* views) { m_views = views; }
    void SetRekenwerk(std::unique_ptr<CAfdelingRekenwerk> rekenwerk);
    // Where the runs' messages and finished notice go; not owned, and it
    // outlives the document or is set back (null: the document's own, which
    // keeps the messages and shows them after the run). Stops a run first.
    void SetRunMelder(CRunMelder* melder);
    CRunMelder& GetRunMelder() const { return *m_melder; }
    // The application's time-wish database, or none; the views read its
    // state and teacher names.
    CTijdwensDatabase* GetTijdwensDatabase() const { return m_omgeving.tijdwensDatabase; }
    // The run controller, for the status panel, the wait hook and the
    // finished notice.
    CRunController& GetRunController() { return m_runController; }
    const CRunController& GetRunController() const { return m_runController; }
    // The clock of the engines and of the random word of a saved file; not
    // owned. Setting it stops a run and seeds the engines' generator from it
    // again.
    void SetClock(const Clock* clock);
    // The engines' generator, seeded from the clock; a test seeds it itself.
    Random& GetRandom() { return m_random; }
    void SeedRandom(unsigned seed) { m_random.Seed(seed); }

    // Views and writers read through a const document; commands change
    // through the document's own members.
    CAfdeling& GetAfdeling() { return *m_afdeling; }
    const CAfdeling& GetAfdeling() const { return *m_afdeling; }
    // A new department in place of the old one (an import, a change of the
    // period capacity): the solvers are made anew for it, empty; with
    // houdDocLok the teacher and room solvers keep their holders and follow
    // it.
    void VervangAfdeling(std::unique_ptr<CAfdeling> afdeling, bool houdDocLok = false);
    DocLokCSOP& GetDocenten() { return *m_docenten; }
    const DocLokCSOP& GetDocenten() const { return *m_docenten; }
    DocLokCSOP& GetLokalen() { return *m_lokalen; }
    const DocLokCSOP& GetLokalen() const { return *m_lokalen; }
    RestCSOP& GetRestclusters() { return *m_restCsop; }
    const RestCSOP& GetRestclusters() const { return *m_restCsop; }

    // Path, title and the modified flag, as the framework kept them.
    const std::string& GetPathName() const { return m_pad; }
    // The title becomes the file name of the path.
    void SetPathName(const std::string& pad);
    const std::string& GetTitle() const { return m_titel; }
    void SetTitle(const std::string& titel) { m_titel = titel; }
    bool IsModified() const { return m_gewijzigd; }
    void SetModifiedFlag(bool gewijzigd = true) { m_gewijzigd = gewijzigd; }
    void UpdateAllViews();
    // The views redraw what an edit of (subject, row) changed.
    void UpdateAllViewsHint(int hintRij, const CVak* hintVak);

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
    // Also written by a scheme run's worker.
    bool IsDocOK() const override { return m_docOk; }
    void SetDocOK(bool ok) override { m_docOk = ok; }
    bool IsLokOK() const override { return m_lokOk; }
    void SetLokOK(bool ok) override { m_lokOk = ok; }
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
    // The worker of a run has not returned yet.
    bool IsThreadBusy() const { return m_runController.IsWorkerBezig(); }
    // The scheme maker's pass counter, under the run controller's lock.
    std::int32_t GetRondeTeller() const { return m_runController.GetRondeTeller(); }
    void SetRondeTeller(std::int32_t n) { m_runController.SetRondeTeller(n); }

    // The runs. Command 32773 "Maak schema": starts the scheme maker, or
    // stops it when it runs; nothing during a rest-cluster run. Command 32815
    // "Restclusterkoppelingen" likewise for the rest-cluster coupling. Both
    // do nothing in package-change mode.
    void OnMakeSchema();
    void OnRestclusterkoppelingen();
    // The check marks of the two commands.
    bool OnUpdateMakeSchema() const;
    bool OnUpdateRestclusterkoppelingen() const;
    // Stops a running computation and waits for it (Escape, every command
    // that changes the department); nothing when none runs.
    void StopRun();
    // The user-interface thread's answer to CRunMelder::SchemaMakerKlaar.
    bool OnZoekenKlaar(std::uint64_t runNummer);
    // Command 32772: the packages sorted again.
    void OnSortLeerlingen();
    void OnAssignAllLeerlingen() { AssignAllLeerlingen(); }

    // The student view's commands. The students reordered by the student
    // grid's column kolom (name columns -6..-1, the subjects, the counts of
    // subjects with hours, the periods); the current student stays current.
    // False when no student moved.
    bool SorteerLeerlingen(int kolom);
    // Student leerling (1..count) into home class k.
    void ZetStamklas(int leerling, int k);
    // Package change: the subject added to or removed from the student's
    // package, whose clusters are cleared.
    void WisselPakketVak(int leerling, int vak);

    // Command 32784 "Individuele leerling": the student pane lists the
    // current student's possible placements instead of the students, or the
    // students again; not modified. The check mark is the mode.
    void OnIndividualLeerling();
    bool OnUpdateIndividualLeerling() const { return m_individueel != 0; }
    // The options of the current student's placement block; 0 without one.
    int GetAantalIndelingOpties() const;
    // Individual mode: option 1..count given to the current student. False
    // when there is no such option.
    bool PasIndelingToe(int optie);
    // The student-data dialog for student 1..count; true when its OK stored
    // the names, number, sex and kans.
    bool OnLeerlingGegevens(int leerling);
    // The subject dialog for subject vak, opened on the name (periode -1) or
    // on the hours of period 0..P-1.
    void OnVakGegevens(int vak, int periode);

    // The scheme view's commands. A group placed or removed in scheme mode
    // (nothing for a marked cell, the home classes or a class-wide subject).
    void WisselSchemaGroep(int vak, int lijn);
    // Parallel mode: the group clicked with the left (identiek false) or the
    // right button; the first choice, its cancel or the link.
    void KiesKoppelGroep(int vak, int lijn, bool identiek);
    // The table's current link removed, when it is one of its links.
    void VerwijderHuidigeKoppeling(bool identiek);
    void ZetHuidigeKoppeling(bool identiek, int k);
    void ZetHuidigePeriode(int periode);
    void WisselLijnMarkering(int lijn);
    // The "DEFAULT" cell: every maximum to the default, or every optimum to
    // the norms.
    void ZetStandaardWaarden();
    // Teacher (room) entry mode, right button: the group's current code
    // becomes its fixed code; vak 0 fixes every subject, lijn 0 every group
    // of the subject.
    void LegDocLokVast(bool docenten, int vak, int lijn);
    // Command 32876: the time wishes active or present but not active.
    void OnTijdwensenAanUit();
    // Its menu entry: the text, checked, enabled.
    struct CMenuStaat {
        std::string tekst;
        bool aangevinkt = false;
        bool actief = false;
    };
    CMenuStaat OnUpdateTijdwensenAanUit() const;
    // The time-wish state as the menu entry and the status pane say it.
    static const char* TijdwensTekst(int state);

    // What a run's worker uses of the document.
    void SaveScratch(std::int32_t verbetering) override;
    void RunBeeindigd(RunSoort soort) override;
    void NaRun(RunSoort soort) override;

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
    // Command 32875: the mentor-group dialog over this document.
    void OnIndelenMentorgroepen();

    // Options and settings. Command 32775 "Schema Opties" and 32795
    // "Instellingen", each through its dialog; 32796 the display font;
    // 32813 "Random" switches the random start, checked while it is on.
    void OnSchemaOptions();
    void OnEditInstellingen();
    void OnSelectFont();
    void OnRandom();
    bool OnUpdateRandom() const { return m_rekenOpties.randomStart != 0; }
    // The font dialog over the display font; true when the planner chose
    // one, which is then the document's (marked modified, views updated).
    bool KiesLettertype();
    // The edit modes, the locks and the student commands, and the further
    // commands of "Bewerken"; how each departs from the one command pattern
    // is in document/Commandos.h.
    void OnEditMaxima();
    void OnEditOptima();
    void OnEditParallellen();
    bool OnUpdateEditParallellen() const { return m_parallelModus != 0; }
    void OnLockAlleLeerlingen();
    void OnUnlockAlleLeerlingen();
    void OnLockModus();
    bool OnUpdateLockModus() const;
    void OnLockIngedeelden();
    // A student numbered one above the highest number, after the student
    // dialog; refused during a run and at the department's maximum.
    void OnAddLeerling();
    void OnRemoveLeerling();
    void OnPakkettenWijzigen();
    bool OnUpdatePakkettenWijzigen() const { return m_pakketWijzigen != 0; }
    // Every group of the cluster subjects on a line of its own.
    void OnDiagonaalClusteren();
    void OnAddVak();
    void OnPlaatsOpClipboard();
    // Subjects "M" and "V" that keep every home class's boys and girls
    // apart, after a backup of the document.
    void OnMVVakkenToevoegen();
    // The backup the command writes before it changes anything.
    std::string GetMVBackupNaam() const;
    void OnAbsoluutMaximumGroepen();
    bool OnUpdateAbsoluutMaximumGroepen() const;
    void OnRefreshRestclusters();
    void OnShowQdvExtension();

    // Reports. Command 32848 "Kwaliteit specificatie" shows the quality
    // breakdown; enabled only while no run is busy and the department is
    // sorted. MaakKwaliteitTekst gives its text (empty when not sorted).
    void OnKwaliteitSpecificatie();
    bool OnUpdateKwaliteitSpecificatie() const;
    std::string MaakKwaliteitTekst();
    // Command 32828 "Export diverse gegevens": a report to a text file.
    void OnExportDiverseGegevens();
    // Writes one report to pad (used as given); false after the message.
    bool ExporteerRapport(RapportSoort soort, const std::string& pad);
    // Command 32858 "Overzicht opgeslagen schema's": the scratch files of the
    // last run with their figures; the chosen one replaces this document's
    // contents (modified afterwards), or comes back as a new document to be
    // opened beside this one.
    std::unique_ptr<CDruv98Doc> OnOverzichtSchemas();

    // The exchange settings (the KQC path, the database link, the exchange
    // writer's flags), handed to the exchange's readers and writers.
    // "DB lezen" and "DB schrijven"; true when the database was read or
    // written whole.
    bool OnReadDatabase();
    bool OnWriteDatabase();
    bool OnUpdateWriteDatabase() const;
    const CDbSchrijfCijfers& GetDbCijfers() const { return m_dbCijfers; }

    const CUitwisselToestand& GetUitwissel() const { return m_uitwissel; }
    // For a change: a scratch save writes them, so a running computation
    // stops first.
    CUitwisselToestand& WijzigUitwissel();

    // Command 32830 "Zarvo KQN lezen": the department of a KQN file in place
    // of this one's, after the class and subject dialogs.
    void OnReadKqn();
    // The same import of a KQN file's bytes, from the class dialog on. True
    // when the department was replaced; a cancel or an end of the import
    // leaves it as it was.
    bool LeesKqn(const std::string& pad, std::string_view inhoud);
    // The home-class names the KQN import goes by, for the present title.
    CKqnStamklasBron KqnStamklasBron() const;
    // Other programs' text files (QXD, Morv) and the timetable product's KQC
    // file; none has a menu entry. The readers take the file's whole
    // contents before anything changes, so a cancel or an unreadable file
    // leaves the document as it was.
    void OnReadQxdLeerlingen();
    void OnWriteQxd();
    void OnReadQxdVakken();
    void OnReadMorvLeerlingen();
    void OnWriteMorvLeerlingen();
    void OnReadMorvVakken();
    void OnWriteMorvVakken();
    void OnWriteMorvKoppelingen();
    // Command 32798 "Lees KQC", 32799 "Schrijf KQC" (enabled with a KQC
    // path) and 32844 "KQC's per tijdvak maken".
    void OnReadKqc();
    void OnWriteKqc();
    bool OnUpdateWriteKqc() const { return !m_uitwissel.m_kqcPad.empty(); }
    void OnMaakKqcPerTijdvak();
    // What the commands do after their file dialog, for tools too: the
    // students or the subjects replaced by a QXD or Morv file's, the
    // department rebuilt from a KQC file (whose path becomes the KQC path).
    void LeesTekstLeerlingen(std::string_view inhoud, bool morv);
    void LeesTekstVakken(std::string_view inhoud, bool morv);
    void LeesKqc(const std::string& pad, std::string_view inhoud);
    // The department merged into the KQC template for the period; false
    // after telling the planner, the template and the output as they were.
    bool MergeKqc(const std::string& uitvoer, std::string& sjabloon, int periode);
    // One KQC file per period, the first at pad; false after telling why.
    bool SchrijfKqcPerTijdvak(const std::string& pad);
    // Writes a whole text file atomically; false after telling the planner.
    static bool SchrijfTekstBestand(const std::string& pad, std::string_view tekst);

    // Commands 32869 and 32871: the exchange file for the timetable product,
    // after its settings dialog.
    void OnUitwisselbestand();
    // Writes the exchange file of the record atomically and tells the
    // planner; true when it was written.
    bool SchrijfUitwisselbestand(const CUitwisselInstellingen& instellingen);
    // Commands 32817 and 32818: the QVK link file of the subject-choice
    // program, read in place of this department, or written.
    void OnReadQvk();
    void OnWriteQvk();
    // The read of a QVK file's bytes, from the dialog on. True when the
    // department was replaced.
    bool LeesQvk(std::string_view inhoud);
    // Writes exactly at pad; true when the file is whole.
    bool SchrijfQvkBestand(const std::string& pad);
    // Command 32853: the WPX link file of the planning program.
    void OnWriteWpx();
    bool SchrijfWpxBestand(const std::string& pad);
    // Command 1035 "Inlezen tijdwensen": the time-wish import dialog.
    void OnInlezenTijdwensen();

    // The VDC file.
    // Opens a VDC or QDV file. A refused file shows its message (with its
    // code) and changes nothing of this document.
    bool OnOpenDocument(const std::string& pad);
    // Saves atomically; the document is clean only when the file is whole on
    // disk. A failure is shown and leaves the old file and the modified flag.
    bool OnSaveDocument(const std::string& pad);
    // The framework's question before the document is replaced: false when the
    // planner cancelled it or the save failed.
    bool SlaWijzigingenOp();
    void OnCloseDocument();
    // Reads a whole file's bytes into this document; qdv for the former
    // format. Shows nothing while it reads (the remarks come back in the
    // outcome), changes nothing on refusal.
    CVdcLeesUitkomst LeesDocument(const std::uint8_t* data, std::size_t size, bool qdv);
    // Writes the whole document as a VDC file for the target path (whose
    // extension decides, as the old program's archive did). False, after the
    // message, for a QDV target; throws ArchiveError when the sink fails.
    bool SchrijfDocument(ByteSink& sink, const std::string& doelPad);

    // Scratch saves. SaveScratch() writes the improvement
    // m_aantalVerbeteringen into the rotation of m_scratchSave files; the
    // worker's SaveScratch(v) does the same for v with the count the run
    // started with. RenumberScratchFiles runs after the worker has ended.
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
    // Holds the pass counter and whether the search ended by itself.
    CRunController m_runController;

  public:
    // Written by the worker while a run goes on.
    std::atomic<std::int32_t> m_aantalVerbeteringen{0};
    std::int64_t m_startTijd = 0;
    std::int32_t m_wachttijd = 1000;

  private:
    std::unique_ptr<RestCSOP> m_restCsop;
    // Both read the rest-cluster plan's group compatibility.
    std::unique_ptr<DocLokCSOP> m_docenten;
    std::unique_ptr<DocLokCSOP> m_lokalen;

  public:
    CRekenOpties m_rekenOpties;
    CWeergaveOpties m_weergave;
    std::uint8_t m_pakketWijzigen = 0;
    std::uint8_t m_docentInvoer = 0;
    std::uint8_t m_isVdc = 0;
    // The views read both while a scheme run's worker writes them.
    std::atomic<bool> m_docOk{false};
    std::uint8_t m_lokaalInvoer = 0;
    std::atomic<bool> m_lokOk{false};
    std::string m_reserveTekst = "XX";
    std::optional<CLettertype> m_font = CLettertype{};
    std::uint8_t m_planning = 0;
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
    // The student read of a QXD or Morv file, after its file dialog.
    void LeesLeerlingenBestand(bool morv);
    // The couplings of a KQC file as the rest-cluster plan.
    void ReadKqcClusters(std::string_view inhoud);
    // New, empty teacher and room solvers for the department.
    void NieuweDocLok();
    // Teacher or room entry mode on or off.
    void DocLokInvoeren(bool docenten);
    void VoerIn(CVdcInhoud& inhoud);
    void Schrijf(ArchiveWriter& ar);
    // The stem and the tail that a scratch number goes between.
    void ScratchNaamDelen(std::string& stam, std::string& staart, bool& opgevuld) const;
    // The stem this document writes its scratch files under.
    std::string ScratchStam(const std::string& stam) const;
    void GeefScratchStammenVrij();
    // Writes scratch file verbeteringen % aantal + 1.
    void SchrijfScratch(std::int32_t verbeteringen, std::int32_t aantal);
    // The whole document to pad at once; false, with the system's error
    // number in fout (0 when it gave none), when the old file stays.
    bool SchrijfDocumentAtomair(const std::string& pad, int& fout);
    // The folder setting for scratch and backup files, empty when unset.
    static std::string ScratchMap();

    // The pattern's steps before and after a command's change, as its row
    // of the command table says; false when the command must not go on.
    bool BeginCommando(int id);
    void EindCommando(int id);
    // After subjects were added: the sort, the rest-cluster solution and the
    // teacher and room placements are stale, and the three solvers see the
    // new subjects.
    void NaNieuweVakken();
    // The settings store's standard weight of a home-class identical group
    // (DEFAULTMAXBLAUWGEWICHT, 1000 without one).
    std::int32_t StandaardKlassikaalGewicht() const;
    // Individual mode off: the student list's rows and highlighted row, the
    // views updated, and the pane scrolled back when the mode was on.
    void IndividueelUit(bool wasAan);
    // The department's busy flags or an unsorted department after sorting:
    // a student command then refuses with melding.
    bool WeigerLeerlingCommando(const char* melding);

    // What a run works on; the seed drawn from the engines' generator.
    CRunDelen RunDelen();
    // The time wishes a scheme run and the teacher placement honour: the
    // application's database while it is active.
    void NeemTijdwensenOver();

    CDocumentOmgeving m_omgeving;
    CDocumentViews* m_views = nullptr;
    std::unique_ptr<CAfdelingRekenwerk> m_rekenwerk;
    const Clock* m_clock = nullptr;
    // The engines' generator, seeded from the clock; the filler words of a
    // saved file come from a generator of their own.
    Random m_random;
    CUitwisselToestand m_uitwissel;
    CDbSchrijfCijfers m_dbCijfers;
    std::string m_pad;
    std::string m_titel;
    bool m_gewijzigd = false;
    // The scratch count of the active scheme run, taken at its start.
    std::int32_t m_runScratchSave = 0;
    // The document is being destroyed: a run it stops reaches no view and
    // shows nothing.
    bool m_sluiten = false;
    CBewaardeRunMeldingen m_eigenMelder;
    CRunMelder* m_melder = &m_eigenMelder;

    mutable std::mutex m_scratchLock;
    CNaamLijst m_scratchLijst;  // only under m_scratchLock
    // The scratch stems this document claimed, by the stem its path gives,
    // so that no two documents of this process write the same scratch files.
    // Guarded by the claims' own lock.
    mutable std::map<std::string, std::string> m_scratchStammen;
};
