// The warning before package-change mode, offscreen through the Qt user
// interface: its texts, and OK ("niet nodig") and Cancel ("toch") as the
// command reads them; then the command itself on a document.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/Dialogen.h"
#include "dialogs/PakketWaarschuwingDlg.h"
#include "document/Druv98Doc.h"
#include "document/PakketDialogen.h"

namespace {

class PakketWaarschuwing : public DialoogTest {};

TEST_F(PakketWaarschuwing, TheButtonsDecideTheMode) {
    for (const bool toch : {false, true}) {
        CDruv98Doc doc;
        ModalHandler handler([&](QWidget* modal) {
            auto* dlg = qobject_cast<CPakketWaarschuwingDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Waarschuwing: pakketwijziging"));
            EXPECT_EQ(dlg->OkKnop()->text(), QStringLiteral("Pakketten wijzigen is niet nodig"));
            EXPECT_EQ(dlg->AnnuleerKnop()->text(),
                      QStringLiteral("Ik wil toch pakketten wijzigen"));
            EXPECT_TRUE(dlg->OkKnop()->isDefault());
            EXPECT_EQ(dlg->findChildren<QLabel*>().size(), 3);
            QTest::mouseClick(toch ? dlg->AnnuleerKnop() : dlg->OkKnop(), Qt::LeftButton);
        });
        doc.OnPakkettenWijzigen();
        EXPECT_EQ(handler.Count(), 1);
        EXPECT_EQ(doc.OnUpdatePakkettenWijzigen(), toch);
    }
}

// For a person to look at; the file is not kept.
TEST_F(PakketWaarschuwing, RendersToPng) {
    CPakketWaarschuwingDlgData data;
    CPakketWaarschuwingDlg form(data);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(
        form.grab().toImage().save(QStringLiteral("/tmp/vorn2-dialog-pakketwaarschuwing.png")));
}

}  // namespace
