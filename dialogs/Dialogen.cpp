/*
 * Binds each dialog name to its data type and its form. Registration builds no form: it stores a
 * function that, each time the register runs it, checks the type of the data, builds the form over
 * it, shows it modally and deletes it again. The form edits the data in place, so the returned
 * bool tells no more than whether it was accepted. Most forms come from the Maak template; the two
 * that also need the user interface are built by lambdas.
 */
#include "dialogs/Dialogen.h"

#include <QPointer>

#include "dialogs/DbDialogen.h"
#include "dialogs/DialogHulp.h"
#include "dialogs/DialogRegister.h"
#include "dialogs/KoppelingDlg.h"
#include "dialogs/KqnDlg.h"
#include "dialogs/LeerlingGegevensDlg.h"
#include "dialogs/MaxKlassikaalDlg.h"
#include "dialogs/MentorDlg.h"
#include "dialogs/OptiesDlg.h"
#include "dialogs/PakketWaarschuwingDlg.h"
#include "dialogs/PrintKeuzeDlg.h"
#include "dialogs/RapportenDlg.h"
#include "dialogs/RecenteBestandenDlg.h"
#include "dialogs/StamklasTabelDlg.h"
#include "dialogs/VakGegevensDlg.h"
#include "dialogs/WijzigVaknaamDlg.h"
#include "document/MentorDialogen.h"
#include "document/OptieDialogen.h"
#include "document/PakketDialogen.h"
#include "document/Rapporten.h"
#include "dialogs/UitwisselDlg.h"
#include "document/RecenteBestanden.h"
#include "document/SchemaOverzicht.h"
#include "document/StamklasTabel.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "exchange/KqnDialogen.h"
#include "exchange/QvkKoppeling.h"
#include "exchange/TijdwensImport.h"
#include "model/LeerlingDialogen.h"
#include "model/VakDialogen.h"
#include "views/SchemaPrint.h"
#include "exchange/UitwisselInstellingen.h"

namespace {

// The form that make builds over data of type Data, run modally; true on OK.
template <class Data, class Make>
void Register(CDialogRegister& dialogs, const char* name, Make make) {
    // make is copied into the stored function, which lives on in the register after this call has
    // returned. The owner is worked out when the dialog runs and not at registration, so a form
    // opened from another modal form gets that one as its parent.
    dialogs.Register(name, [make](DialogData& data, QWidget* parent) {
        // The register finds a form by name alone, so the type is checked here. Data of another
        // class under the same name gives false, as if cancelled, and no form is built.
        auto* typed = dynamic_cast<Data*>(&data);
        if (!typed) return false;
        // The owner may take the form with it while it is open.
        QPointer<QDialog> form = make(*typed, DialogOwner(parent));
        // The QPointer turns null when the owner deletes the form during exec; that counts as not
        // accepted. The result has to be taken before the delete below, which also makes form null
        // and would turn every OK into false.
        const bool ok = form->exec() == QDialog::Accepted && form;
        // Deletes nothing when the owner has already done so, as the pointer is null then.
        delete form.data();
        return ok;
    });
}

// Returns the base pointer, so that Register can handle every form alike. It fits forms whose
// constructor takes just the data and the owner.
template <class Form, class Data>
QDialog* Maak(Data& data, QWidget* owner) {
    return new Form(data, owner);
}

}  // namespace

// Each name has to equal what Name() of the data returns, because Run looks the form up by it; a
// name that differs makes the dialog count as cancelled without being shown.
void RegisterAllDialogs(CDialogRegister& dialogs, UserInterface& ui) {
    Register<CMaxKlassikaalDlgData>(dialogs, "CMaxKlassikaalDlg",
                                    Maak<CMaxKlassikaalDlg, CMaxKlassikaalDlgData>);
    Register<CMaxKlassikaalGewichtDlgData>(
        dialogs, "CMaxKlassikaalGewichtDlg",
        Maak<CMaxKlassikaalGewichtDlg, CMaxKlassikaalGewichtDlgData>);
    Register<CMaxKlassikaalInstellingDlgData>(
        dialogs, "CMaxKlassikaalInstellingDlg",
        Maak<CMaxKlassikaalInstellingDlg, CMaxKlassikaalInstellingDlgData>);
    // This form takes ui as well, which Maak can't pass. The lambda keeps a reference, so ui has
    // to live as long as the register can still run dialogs.
    Register<CStamklasTabelDlgData>(
        dialogs, "CStamklasTabelDlg", [&ui](CStamklasTabelDlgData& data, QWidget* owner) {
            return static_cast<QDialog*>(new CStamklasTabelDlg(data, ui, owner));
        });
    Register<CAfdelingsnaamDlgData>(dialogs, "CAfdelingsnaamDlg",
                                    Maak<CAfdelingsnaamDlg, CAfdelingsnaamDlgData>);
    Register<CRecenteBestandenDlgData>(dialogs, "CRecenteBestandenDlg",
                                       Maak<CRecenteBestandenDlg, CRecenteBestandenDlgData>);
    Register<CAfdelingKeuzeDlgData>(dialogs, "CAfdelingKeuzeDlg",
                                    Maak<CAfdelingKeuzeDlg, CAfdelingKeuzeDlgData>);
    Register<CKlassikaleVakkenDlgData>(dialogs, "CKlassikaleVakkenDlg",
                                       Maak<CKlassikaleVakkenDlg, CKlassikaleVakkenDlgData>);
    // The data type is the marking itself and has no DlgData name of its own; the registered name
    // still ends in Dlg.
    Register<CKlassikaalMarkering>(dialogs, "CKlassikaalMarkeringDlg",
                                   Maak<CKlassikaalMarkeringDlg, CKlassikaalMarkering>);
    Register<CPakketWaarschuwingDlgData>(dialogs, "CPakketWaarschuwingDlg",
                                         Maak<CPakketWaarschuwingDlg, CPakketWaarschuwingDlgData>);
    Register<CWijzigVaknaamDlgData>(dialogs, "CWijzigVaknaamDlg",
                                    Maak<CWijzigVaknaamDlg, CWijzigVaknaamDlgData>);
    Register<CVakGegevensDlgData>(dialogs, "CVakGegevensDlg",
                                  Maak<CVakGegevensDlg, CVakGegevensDlgData>);
    Register<CLeerlingGegevensDlgData>(dialogs, "CLeerlingGegevensDlg",
                                       Maak<CLeerlingGegevensDlg, CLeerlingGegevensDlgData>);
    Register<CExportLeerlingDlgData>(dialogs, "CExportLeerlingDlg",
                                     Maak<CExportLeerlingDlg, CExportLeerlingDlgData>);
    Register<CSchemaOverzichtDlgData>(dialogs, "CSchemaOverzichtDlg",
                                      Maak<CSchemaOverzichtDlg, CSchemaOverzichtDlgData>);
    Register<CPrintKeuzeDlgData>(dialogs, "CPrintKeuzeDlg",
                                 Maak<CPrintKeuzeDlg, CPrintKeuzeDlgData>);
    Register<CDbKlasKeuzeDlgData>(dialogs, "CDbKlasKeuzeDlg",
                                  Maak<CDbKlasKeuzeDlg, CDbKlasKeuzeDlgData>);
    Register<CLesnummeringDlgData>(dialogs, "CLesnummeringDlg",
                                   Maak<CLesnummeringDlg, CLesnummeringDlgData>);
    Register<CUitwisselDlg2007Data>(dialogs, "CUitwisselDlg2007",
                                    Maak<CUitwisselDlg2007, CUitwisselDlg2007Data>);
    Register<CUitwisselDlg2006Data>(dialogs, "CUitwisselDlg2006",
                                    Maak<CUitwisselDlg2006, CUitwisselDlg2006Data>);
    Register<CQvkKoppelingDlgData>(dialogs, "CQvkKoppelingDlg",
                                   Maak<CQvkKoppelingDlg, CQvkKoppelingDlgData>);
    Register<CSchemaOptiesDlgData>(dialogs, "CSchemaOptiesDlg",
                                   Maak<CSchemaOptiesDlg, CSchemaOptiesDlgData>);
    Register<CInstellingenDlgData>(dialogs, "CInstellingenDlg",
                                   Maak<CInstellingenDlg, CInstellingenDlgData>);
    Register<CLettertypeDlgData>(dialogs, "CLettertypeDlg",
                                 Maak<CLettertypeDlg, CLettertypeDlgData>);
    Register<CMentorDlgData>(dialogs, "CMentorDlg", Maak<CMentorDlg, CMentorDlgData>);
    // Built by a lambda for the same reason as CStamklasTabelDlg: the form uses ui to fill the
    // clipboard.
    Register<CTijdwensImportDlgData>(
        dialogs, "CTijdwensImportDlg", [&ui](CTijdwensImportDlgData& data, QWidget* owner) {
            return static_cast<QDialog*>(new CTijdwensImportDlg(data, ui, owner));
        });
}
