// The edit, lock, student and further document commands against their rows
// of the command table: in package-change mode, with an edit mode on and
// idle, what each did to the modes, the modified mark, the recalculation and
// the views; and in a department without students.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Commandos.h"
#include "document/DocumentHulp.h"
#include "document/OptieDialogen.h"
#include "document/TempHome.h"
#include "engine/RestCSOP.h"
#include "engine/RunFixture.h"
#include "model/Afdeling.h"
#include "support/DialoogHulp.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Three home classes on lines 1..3, three cluster subjects with four groups
// over six lines, six students placed and one of them current.
void Afdeling(CDruv98Doc& doc) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(3);
    CVak* ak = MaakVak(afd, "ak", {4, 5}, 0);
    CVak* bi = MaakVak(afd, "bi", {6}, 1);
    CVak* ch = MaakVak(afd, "ch", {6}, 2);
    for (int i = 0; i < 6; ++i)
        MaakLeerling(afd, "L" + std::to_string(i), "", i % 2, 100,
                     {{ak, 4 + i % 2}, {i < 3 ? bi : ch, 6}}, i % 3);
    afd.SelectLeerling(2);
}

// The option commands' rows describe OK: their dialogs are accepted as the
// commands filled them.
void KiesOk(ScriptedUserInterface& ui, int id) {
    switch (id) {
        case 32775:
            QueueDialogOf<CSchemaOptiesDlgData>(ui, [](CSchemaOptiesDlgData&) { return true; });
            break;
        case 32795:
            QueueDialogOf<CInstellingenDlgData>(ui, [](CInstellingenDlgData&) { return true; });
            break;
        case 32796:
            QueueDialogOf<CLettertypeDlgData>(ui, [](CLettertypeDlgData&) { return true; });
            break;
    }
}

// What must stay the same when a command refuses.
struct TStaat {
    int leerlingen, vakken, lijnen, koppelingen;
    std::vector<std::vector<int>> plaatsing;
    friend bool operator==(const TStaat&, const TStaat&) = default;
};

TStaat Staat(const CAfdeling& afd) {
    return {afd.GetAantalLeerlingen(), afd.m_aantalVakken, afd.m_aantalLijnen,
            afd.m_doorsnedeKoppelingen.GetAantal(), Plaatsing(afd)};
}

class Commandos : public DocumentTest {
  protected:
    // A fresh document for each command, with the backup of M/V beside it.
    std::unique_ptr<CDruv98Doc> Document(bool metLeerlingen = true) {
        auto doc = std::make_unique<CDruv98Doc>();
        Richt(*doc);
        if (metLeerlingen) Afdeling(*doc);
        doc->SetPathName(home.File("havo4.vdc"));
        doc->SetModifiedFlag(false);
        views = TViews{};
        return doc;
    }
};

}  // namespace

TEST_F(Commandos, EveryCommandInPackageChangeMode) {
    for (const CCommando& c : ::CommandoTabel()) {
        SCOPED_TRACE(c.naam);
        auto doc = Document();
        doc->m_pakketWijzigen = 1;
        const TStaat voor = Staat(doc->GetAfdeling());
        ui.ui.Clear();
        ((*doc).*c.uitvoeren)();
        if (c.gedrag.weigertBijPakketWijzigen) {
            EXPECT_TRUE(ui.ui.shown().empty());
            EXPECT_EQ(Staat(doc->GetAfdeling()), voor);
            EXPECT_FALSE(doc->IsModified());
            EXPECT_EQ(views.updates, 0);
            EXPECT_EQ(doc->m_pakketWijzigen, 1);
        } else {
            EXPECT_EQ(views.updates > 0, c.gedrag.werktViewsBij);
        }
    }
    // Only its own switch leaves the mode.
    auto doc = Document();
    doc->m_pakketWijzigen = 1;
    doc->OnPakkettenWijzigen();
    EXPECT_EQ(doc->m_pakketWijzigen, 0);
}

TEST_F(Commandos, EveryCommandWithTeacherEntryOn) {
    for (const CCommando& c : ::CommandoTabel()) {
        SCOPED_TRACE(c.naam);
        auto doc = Document();
        doc->m_schemaModus = 0;
        doc->m_docentInvoer = 1;
        KiesOk(ui.ui, c.id);
        ((*doc).*c.uitvoeren)();
        EXPECT_EQ(views.celEinde > 0, c.gedrag.eindigtBewerking);
        if (c.gedrag.eindigtBewerking) {
            EXPECT_EQ(doc->m_schemaModus, 1);
            EXPECT_EQ(doc->m_docentInvoer, 0);
        }
    }
}

TEST_F(Commandos, EveryCommandIdle) {
    for (const CCommando& c : ::CommandoTabel()) {
        SCOPED_TRACE(c.naam);
        auto doc = Document();
        // Unsorted, so that only a recalculation leaves a computed plan.
        doc->GetAfdeling().InvalidateSort();
        ui.ui.Clear();
        KiesOk(ui.ui, c.id);
        ((*doc).*c.uitvoeren)();
        EXPECT_EQ(doc->IsModified(), c.gedrag.markeertGewijzigd);
        EXPECT_EQ(views.updates > 0, c.gedrag.werktViewsBij);
        EXPECT_EQ(doc->GetRestclusters().IsComputed(), c.gedrag.herberekent);
        EXPECT_EQ(doc->m_pakketWijzigen, c.id == 32822 ? 1 : 0);
        // The questions and boxes are those of the command itself.
        for (const auto& s : ui.ui.shown())
            EXPECT_TRUE(s.kind == "dialog" || s.kind == "clipboard" ||
                        s.buttons == MessageButtons::YesNo || c.id == 1036)
                << s.kind << ": " << s.text;
    }
}

TEST_F(Commandos, EveryCommandWithoutStudents) {
    for (const CCommando& c : ::CommandoTabel()) {
        SCOPED_TRACE(c.naam);
        auto doc = Document(false);
        KiesOk(ui.ui, c.id);
        ((*doc).*c.uitvoeren)();
        // Removing needs a current student: nothing at all then.
        if (c.id == 32868) {
            EXPECT_FALSE(doc->IsModified());
        }
        doc->UpdateAfdeling(true);
        doc->OnAssignAllLeerlingen();
        EXPECT_TRUE(AfdelingHeel(doc->GetAfdeling()));
    }
}
