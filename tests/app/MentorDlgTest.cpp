// The form of "Indelen mentorgroepen" offscreen through the Qt user
// interface: the list with its preselection, "Kies mentorvak" with a
// message box over the form for the selected subject, "Sluiten"; and the
// main window's command, reachable though the menu leaves it out.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "HoofdvensterHulp.h"
#include "app/MainWindow.h"
#include "dialogs/Dialogen.h"
#include "dialogs/MentorDlg.h"
#include "document/Applicatie.h"
#include "document/DocumentHulp.h"
#include "document/MentorDialogen.h"
#include "document/TempHome.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Tests the mentor dialog at three levels: started by the document's own command with real clicks,
// drawn directly to an image, and started from the main window with a scripted answer in place of
// a form. In the first, one handler serves both the form and the message boxes that open over it.
// It therefore has to tell them apart and must return before a box opens.
class MentorDlgTest : public DialoogTest {};

TEST_F(MentorDlgTest, KiesMentorvakShowsTheSelectedSubjectsTeachers) {
    CDruv98Doc doc;
    doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    CVak* ak = MaakVak(afd, "ak", {3}, 0);
    CVak* mentor = MaakVak(afd, "Mentor", {1}, 0);
    MaakVak(afd, "ne", {2}, 0);
    // JAN holds both Mentor and ak, while ne gets no teacher; the two box texts below rest on that
    // difference.
    VoegHouderToe(doc.GetDocenten(), "JAN", {{mentor->m_nummer, 1}, {ak->m_nummer, 3}});

    std::vector<QString> boxen;
    bool geopend = false;
    ModalHandler handler([&](QWidget* modal) {
        // Boxes are taken first, so what gets past this line is the form.
        if (NeemBoxAan(modal, boxen)) return;
        if (geopend) return;  // back from the message box
        auto* form = qobject_cast<CMentorDlg*>(modal);
        ASSERT_NE(form, nullptr);
        geopend = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Indelen mentorgroepen"));
        EXPECT_EQ(form->KiesKnop()->text(), QStringLiteral("Kies mentorvak"));
        EXPECT_EQ(form->SluitenKnop()->text(), QStringLiteral("Sluiten"));
        QListWidget* lijst = form->Vakken();
        ASSERT_EQ(lijst->count(), 3);
        EXPECT_EQ(lijst->item(0)->text(), QStringLiteral("ak"));
        ASSERT_EQ(lijst->selectedItems().size(), 1);
        EXPECT_EQ(lijst->selectedItems().first()->text(), QStringLiteral("Mentor"));
        // Each click on Kies opens a box that blocks until it is closed. Posting the clicks lets
        // this callback end first, so that the handler's timer can fire again and close the box.
        QTimer::singleShot(0, [form, lijst] {
            QTest::mouseClick(form->KiesKnop(), Qt::LeftButton);
            // Row 2 is "ne"; the first click used the preselected Mentor.
            lijst->setCurrentRow(2);
            QTest::mouseClick(form->KiesKnop(), Qt::LeftButton);
            QTest::mouseClick(form->SluitenKnop(), Qt::LeftButton);
        });
    });
    doc.OnIndelenMentorgroepen();
    EXPECT_TRUE(geopend);
    // The first box lists the Mentor teacher and, indented, the other subject JAN gives. The
    // second is empty because ne has no teacher.
    EXPECT_EQ(boxen, (std::vector<QString>{
                         QStringLiteral("\nlijn 1, docent JAN\n\tvak ak lijn 3, docent JAN\n"),
                         QString()}));
    // Looking up teachers must not mark the document as changed.
    EXPECT_FALSE(doc.IsModified());
}

// For a person to look at; the file is not kept.
TEST_F(MentorDlgTest, RendersToPng) {
    CMentorDlgData data;
    data.m_vakken = {"ak", "MENTOR", "ne"};
    data.m_selectie = 1;
    CMentorDlg form(data);
    form.show();
    // The form is shown without RunDialog, so the test itself waits until it is on screen before
    // grabbing its picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.grab().toImage().save(QStringLiteral("/tmp/vorn2-dialog-mentor.png")));
}

class MentorMenu : public HoofdvensterTest {};

TEST_F(MentorMenu, TheCommandOpensTheDialogThoughTheMenuLeavesItOut) {
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    bool getoond = false;
    // The answer must be queued before the command is triggered, since the scripted interface
    // gives it the moment the dialog is asked for.
    QueueDialogOf<CMentorDlgData>(scripted.ui, [&](CMentorDlgData& d) {
        getoond = !d.m_vakken.empty();
        return true;
    });
    // Triggering the action itself works whether or not a menu shows it. If no dialog came,
    // getoond would still be false.
    window->Actie(MainWindow::kMentorgroepen)->trigger();
    EXPECT_TRUE(getoond);
}

}  // namespace
