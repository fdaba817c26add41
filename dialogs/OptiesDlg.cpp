/*
 * Builds the two option forms from tables and control ids, and converts fonts between the stored
 * form and Qt's. Each constructor files its edits and check boxes by id in m_velden and m_vinken,
 * and accept() reads them back by the same ids. It works on a copy of the data and assigns that to
 * the caller's struct only when all number fields pass, so a refused OK changes nothing. The font
 * dialog converts the stored font on the way in and, when accepted, on the way out.
 */
#include "dialogs/OptiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <tuple>
#include <utility>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/OptieDialogen.h"
#include "model/Catalogus.h"

namespace {

// Searches the data's field table by control id, and gives null when the id is not there. The
// getal lambdas below use the result unchecked, so an id listed in a constructor must also be in
// Velden().
template <class Data>
const CGetalVeld<Data>* VindVeld(const Data& data, int control) {
    for (const CGetalVeld<Data>& v : data.Velden())
        if (v.control == control) return &v;
    return nullptr;
}

// Rows of label and field, or of one check box, in a group box.
class CGroep {
  public:
    // m_box is declared before m_grid and so is initialised first; the grid needs it as its
    // parent. Swapping the two members would hand the grid an uninitialised pointer.
    CGroep(const char* titel, QWidget* parent)
        : m_box(new QGroupBox(ToQt(titel), parent)), m_grid(new QGridLayout(m_box)) {}

    QLineEdit* Veld(const char* label, const QString& waarde) {
        auto* edit = new QLineEdit(waarde, m_box);
        QLabel* tekst = Uitleg(label, m_box);
        // With the edit as buddy, a mnemonic in the label moves the focus to the edit.
        tekst->setBuddy(edit);
        m_grid->addWidget(tekst, m_rij, 0);
        m_grid->addWidget(edit, m_rij, 1);
        ++m_rij;
        return edit;
    }
    QCheckBox* Vink(const char* label, bool aan) {
        auto* vink = new QCheckBox(ToQt(label), m_box);
        vink->setChecked(aan);
        // Takes the current row and then moves on; the span of one row by two columns lets the box
        // use the width of label and edit together.
        m_grid->addWidget(vink, m_rij++, 0, 1, 2);
        return vink;
    }
    void Widget(QWidget* w) { m_grid->addWidget(w, m_rij++, 0, 1, 2); }
    void Layout(QLayout* l) { m_grid->addLayout(l, m_rij++, 0, 1, 2); }
    QGroupBox* Box() const {
        // Column 0 alone gets a stretch, so spare width goes to the labels and not to the edits.
        m_grid->setColumnStretch(0, 1);
        return m_box;
    }
    QWidget* Ouder() const { return m_box; }

  private:
    QGroupBox* m_box;
    QGridLayout* m_grid;
    int m_rij = 0;
};

// Reads every number field into data; false, after the message and with the
// field focused, when one is no whole number or lies outside its range.
template <class Data>
bool LeesVelden(const std::map<int, QLineEdit*>& velden, Data& data) {
    for (const CGetalVeld<Data>& v : data.Velden()) {
        auto it = velden.find(v.control);
        // A field without an edit on the form keeps the value that data came with.
        if (it == velden.end()) continue;
        bool getal = false;
        // Blanks around the number are allowed: " 12 " gives 12. An empty text, "1.5" or a number
        // too large for 64 bits leaves getal false.
        const qlonglong waarde = it->second->text().trimmed().toLongLong(&getal);
        if (!getal) {
            TheUserInterface().ShowMessage(kGeenGetalMelding, MessageButtons::Ok,
                                           MessageIcon::Warning);
            it->second->setFocus();
            it->second->selectAll();
            return false;
        }
        // Fields before a faulty one have already been stored by the time the function returns
        // false, which is why accept() passes a copy.
        data.*v.waarde = waarde;
    }
    // Ranges are judged only after all fields have been read. With an out-of-range number in the
    // first field and "abc" in the second, the planner first hears about "abc".
    if (const CGetalVeld<Data>* fout = data.EersteFout()) {
        TheUserInterface().ShowMessage(RangeMelding(fout->min, fout->max), MessageButtons::Ok,
                                       MessageIcon::Warning);
        // The faulty field may have no edit here; then the message is all the planner gets.
        if (auto it = velden.find(fout->control); it != velden.end()) {
            it->second->setFocus();
            it->second->selectAll();
        }
        return false;
    }
    return true;
}

// The check boxes of the options, by control, and the flag each sets.
constexpr std::pair<int, bool CSchemaOptiesDlgData::*> kSchemaVinken[] = {
    {1020, &CSchemaOptiesDlgData::m_nietIndeelbaarAanpassen},
    {1021, &CSchemaOptiesDlgData::m_klassenclusterMaken},
    {1027, &CSchemaOptiesDlgData::m_randomStart},
    {1052, &CSchemaOptiesDlgData::m_metDocenten},
    {1053, &CSchemaOptiesDlgData::m_metLokalen},
    {1078, &CSchemaOptiesDlgData::m_gebruikTurbo},
    {1080, &CSchemaOptiesDlgData::m_slechterIsGeen},
};

// The student columns of the settings, in the order shown.
constexpr std::tuple<int, const char*, bool CInstellingenDlgData::*> kInstellingVinken[] = {
    {1064, CInstellingenDlgData::kAchternaamLabel, &CInstellingenDlgData::m_metAchternaam},
    {1062, CInstellingenDlgData::kGeslachtLabel, &CInstellingenDlgData::m_metGeslacht},
    {1063, CInstellingenDlgData::kNummerLabel, &CInstellingenDlgData::m_metNummer},
    {1065, CInstellingenDlgData::kVoornaamLabel, &CInstellingenDlgData::m_metVoornaam},
    {1067, CInstellingenDlgData::kKansLabel, &CInstellingenDlgData::m_metKans},
    {1066, CInstellingenDlgData::kVorigeKlasLabel, &CInstellingenDlgData::m_metVorigeKlas},
};

// Uses find, so that asking for an unknown id gives null and adds no empty entry to the map.
template <class W>
W* Zoek(const std::map<int, W*>& lijst, int control) {
    auto it = lijst.find(control);
    return it == lijst.end() ? nullptr : it->second;
}

// The two columns side by side over OK and Cancel, at the template's size.
void Plaats(QDialog& dlg, QLayout* links, QLayout* rechts, int rechtsDeel, QPushButton*& ok,
            QPushButton*& cancel, int breedte, int hoogte) {
    // OkAnnuleer hands the two buttons back through the references, which are the dialog's own
    // m_ok and m_cancel.
    QHBoxLayout* knoppen = OkAnnuleer(dlg, ok, cancel, QStringLiteral("Cancel"));
    auto* kolommen = new QHBoxLayout;
    kolommen->addLayout(links, 1);
    // The left column has stretch 1. A rechtsDeel of 1 shares the width evenly, and 2 gives the
    // right column about two thirds, as far as the minimum sizes allow.
    kolommen->addLayout(rechts, rechtsDeel);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(kolommen);
    layout->addLayout(knoppen);
    // Takes the larger of both sizes per dimension: a template of 400 by 300 and a hint of 450 by
    // 280 give 450 by 300. This comes last because the hint depends on the layouts added above.
    dlg.resize(DialogUnitsToPixels(dlg, breedte, hoogte).expandedTo(dlg.sizeHint()));
}

}  // namespace

// Builds the groups one by one and then places them in two columns. A new number field needs an
// entry in Velden() and its id in one of the getal lists; a new check box needs a line in
// kSchemaVinken as well as a widget, or accept() will not store it.
CSchemaOptiesDlg::CSchemaOptiesDlg(CSchemaOptiesDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    using D = CSchemaOptiesDlgData;
    setWindowTitle(ToQt(D::kTitel));
    auto getal = [&](CGroep& groep, int control) {
        const CGetalVeld<D>* v = VindVeld(data, control);
        // The arrow binds tighter than the member pointer, so this reads data.*(v->waarde): the
        // member of data that the table entry points to.
        QLineEdit* edit = groep.Veld(v->label, QString::number(data.*v->waarde));
        m_velden[control] = edit;
        return edit;
    };
    // Text edits share m_velden with the numbers. LeesVelden walks Velden() and not this map, so
    // an id that is absent from that table is not parsed as a number.
    auto tekst = [&](CGroep& groep, int control, const char* label, const std::string& waarde) {
        m_velden[control] = groep.Veld(label, ToQt(waarde));
    };
    auto vink = [&](CGroep& groep, int control, const char* label, bool aan) {
        m_vinken[control] = groep.Vink(label, aan);
        return m_vinken[control];
    };

    CGroep indelingen(D::kGroepIndelingen, this);
    for (int c : {1006, 1013, 1009, 1015}) getal(indelingen, c);
    vink(indelingen, 1020, D::kAanpassenLabel, data.m_nietIndeelbaarAanpassen);
    for (int c : {1023, 1022, 1029, 1091, 1093}) getal(indelingen, c);

    CGroep klassen(D::kGroepKlassencluster, this);
    QCheckBox* maken = vink(klassen, 1021, D::kMakenLabel, data.m_klassenclusterMaken);
    QLineEdit* stamklassen = getal(klassen, 1024);
    for (int c : {1026, 1025, 1028}) getal(klassen, c);
    // Disabled controls keep their values for OK.
    maken->setEnabled(data.m_klassenclusterToegestaan);
    stamklassen->setEnabled(data.m_klassenclusterToegestaan);

    CGroep breedte(D::kGroepBreedte, this);
    tekst(breedte, 1017, D::kFaktorBreedteLabel, data.m_faktorBreedte);
    tekst(breedte, 1010, D::kMaxBreedteLabel, data.m_maxBreedte);
    tekst(breedte, 1011, D::kOverschrijdingLabel, data.m_faktorOverschrijdingBreedte);
    breedte.Widget(Uitleg(D::kNotatie, breedte.Ouder()));
    getal(breedte, 1012);

    CGroep turbo(D::kGroepTurbo, this);
    turbo.Widget(Uitleg(D::kTurboIndeler, turbo.Ouder()));
    m_turbo = new QSlider(Qt::Horizontal, turbo.Ouder());
    m_turbo->setRange(D::kTurboMin, D::kTurboMax);
    // The value is clamped as 64 bits and only then narrowed to int. The other way round,
    // 4294967297 would first wrap to 1 and pass for a small setting.
    m_turbo->setValue(static_cast<int>(
        std::clamp<std::int64_t>(data.m_turboGrondigheid, D::kTurboMin, D::kTurboMax)));
    auto* schuif = new QHBoxLayout;
    schuif->addWidget(Uitleg(D::kSnel, turbo.Ouder()));
    schuif->addWidget(m_turbo, 1);
    schuif->addWidget(Uitleg(D::kGoed, turbo.Ouder()));
    turbo.Layout(schuif);
    getal(turbo, 1077);
    vink(turbo, 1078, D::kTurboLabel, data.m_gebruikTurbo);
    m_uitleg = new QPushButton(ToQt(D::kUitlegTurboKnop), turbo.Ouder());
    turbo.Widget(m_uitleg);
    connect(m_uitleg, &QPushButton::clicked, this, [] { CSchemaOptiesDlgData::OnUitlegTurbo(); });

    CGroep klassikaal(D::kGroepKlassikaal, this);
    getal(klassikaal, 1092);

    auto* overig = new QVBoxLayout;
    // These four boxes sit on the dialog itself, outside a CGroep, but must still be entered in
    // m_vinken: accept() looks up each id of kSchemaVinken there and uses the result without a
    // null check.
    for (auto [c, label, aan] : {std::tuple{1027, D::kRandomLabel, data.m_randomStart},
                                 std::tuple{1052, D::kDocentenLabel, data.m_metDocenten},
                                 std::tuple{1053, D::kLokalenLabel, data.m_metLokalen},
                                 std::tuple{1080, D::kSlechterLabel, data.m_slechterIsGeen}}) {
        auto* box = new QCheckBox(ToQt(label), this);
        box->setChecked(aan);
        m_vinken[c] = box;
        overig->addWidget(box);
    }
    overig->addWidget(Uitleg(D::kKoppelVakLabel, this));
    m_vakKeuze = new QComboBox(this);
    for (const std::string& naam : data.KeuzeLijst()) m_vakKeuze->addItem(ToQt(naam));
    // A stored position that is negative or past the end of the list falls back to the first
    // entry.
    m_vakKeuze->setCurrentIndex(
        data.m_vakPositie >= 0 && data.m_vakPositie < m_vakKeuze->count() ? data.m_vakPositie : 0);
    overig->addWidget(m_vakKeuze);

    auto* links = new QVBoxLayout;
    links->addWidget(indelingen.Box());
    links->addWidget(klassen.Box());
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(breedte.Box());
    rechts->addWidget(turbo.Box());
    rechts->addWidget(klassikaal.Box());
    rechts->addLayout(overig);
    rechts->addStretch();
    Plaats(*this, links, rechts, 1, m_ok, m_cancel, D::kBreedte, D::kHoogte);
}

QLineEdit* CSchemaOptiesDlg::Veld(int control) const { return Zoek(m_velden, control); }

QCheckBox* CSchemaOptiesDlg::Vink(int control) const { return Zoek(m_vinken, control); }

void CSchemaOptiesDlg::accept() {
    // All reading goes into this copy, so the early return below leaves m_data as it was.
    CSchemaOptiesDlgData waarden = m_data;
    // The slider goes in before LeesVelden, so the values that EersteFout judges already include
    // it.
    waarden.m_turboGrondigheid = m_turbo->value();
    if (!LeesVelden(m_velden, waarden)) return;
    // The three texts are taken over as typed; no check is made on them here.
    waarden.m_faktorBreedte = FromQt(Veld(1017)->text());
    waarden.m_maxBreedte = FromQt(Veld(1010)->text());
    waarden.m_faktorOverschrijdingBreedte = FromQt(Veld(1011)->text());
    for (auto [c, lid] : kSchemaVinken) waarden.*lid = Vink(c)->isChecked();
    // An empty combo box has index -1, which is stored as 0.
    waarden.m_vakPositie = std::max(m_vakKeuze->currentIndex(), 0);
    waarden.m_vakNaam = FromQt(m_vakKeuze->currentText());
    // m_data is a reference, so this one assignment hands all the new values to the caller's
    // struct.
    m_data = waarden;
    QDialog::accept();
}

CInstellingenDlg::CInstellingenDlg(CInstellingenDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    using D = CInstellingenDlgData;
    setWindowTitle(ToQt(Cat::DiverseInstellingen));
    auto getal = [&](CGroep& groep, int control) {
        const CGetalVeld<D>* v = VindVeld(data, control);
        m_velden[control] = groep.Veld(v->label, QString::number(data.*v->waarde));
    };
    auto vink = [&](CGroep& groep, int control, const char* label, bool aan) {
        m_vinken[control] = groep.Vink(label, aan);
    };

    CGroep leerling(D::kGroepLeerling, this);
    // The same table drives this loop and the one in accept(), so each box is filled from the very
    // flag it later sets.
    for (auto [c, label, lid] : kInstellingVinken) vink(leerling, c, label, data.*lid);

    CGroep schema(D::kGroepSchema, this);
    // Control ids count per dialog: 1027 is an edit here but a check box in the schema options, so
    // an id cannot be carried over from one form to the other.
    for (int c : {1026, 1027, 1033, 1032, 1034, 1035, 1037}) getal(schema, c);
    // Display only: the edit is not in m_velden, and accept() does not read it.
    m_fontNaam = new QLineEdit(ToQt(data.m_fontNaam), schema.Ouder());
    m_fontNaam->setReadOnly(true);
    m_lettertype = new QPushButton(ToQt(D::kLettertypeKnop), schema.Ouder());
    auto* font = new QHBoxLayout;
    font->addWidget(m_fontNaam, 1);
    font->addWidget(m_lettertype);
    schema.Layout(font);
    connect(m_lettertype, &QPushButton::clicked, this, [this] {
        m_data.OnLettertype();
        // The handler reports through m_data, so the name is read from there again after each
        // call.
        m_fontNaam->setText(ToQt(m_data.m_fontNaam));
    });

    CGroep koppeling(D::kGroepKoppeling, this);
    getal(koppeling, 1075);

    CGroep systeem(D::kGroepSysteem, this);
    for (int c : {1024, 1025, 1036, 1028}) getal(systeem, c);
    systeem.Widget(Uitleg(D::kNoot, systeem.Ouder()));

    auto* links = new QVBoxLayout;
    links->addWidget(leerling.Box());
    links->addWidget(koppeling.Box());
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(schema.Box());
    rechts->addWidget(systeem.Box());
    rechts->addStretch();
    Plaats(*this, links, rechts, 2, m_ok, m_cancel, D::kBreedte, D::kHoogte);
}

QLineEdit* CInstellingenDlg::Veld(int control) const { return Zoek(m_velden, control); }

QCheckBox* CInstellingenDlg::Vink(int control) const { return Zoek(m_vinken, control); }

void CInstellingenDlg::accept() {
    // The copy is made at OK and not at construction, so what OnLettertype left in m_data is kept.
    CInstellingenDlgData waarden = m_data;
    if (!LeesVelden(m_velden, waarden)) return;
    for (auto [c, label, lid] : kInstellingVinken) waarden.*lid = Vink(c)->isChecked();
    m_data = waarden;
    QDialog::accept();
}

QFont LettertypeNaarQt(const CLettertype& lettertype) {
    QFont f(ToQt(lettertype.m_naam));
    // The sign is dropped and the height capped. Height 0 sets no size, so Qt's default stays.
    const int hoogte = std::min(std::abs(lettertype.m_hoogte), kMaxCanvasHoogte);
    if (hoogte > 0) f.setPixelSize(hoogte);
    // A weight of 0 or less leaves Qt's default; others are held within 100 to 900, so 50 becomes
    // 100 and 1000 becomes 900.
    if (lettertype.m_gewicht > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(lettertype.m_gewicht, 100, 900)));
    f.setItalic(lettertype.m_cursief != 0);
    f.setUnderline(lettertype.m_onderstreept != 0);
    f.setStrikeOut(lettertype.m_doorgestreept != 0);
    return f;
}

CLettertype QtNaarLettertype(const QFont& font, const CLettertype& basis) {
    CLettertype uit = basis;
    // Cut after the conversion, so kMaxNaam counts the bytes of the stored text and not QString
    // characters.
    uit.m_naam = FromQt(font.family()).substr(0, CLettertype::kMaxNaam);
    // Points at the screen's 96 dots per inch when the font has no pixel size.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(font.pointSizeF() * 96 / 72 + 0.5);
    // A font of 12 points gives 12 * 96 / 72 = 16 pixels and is stored as -16; 10 points give
    // 13.33 and are stored as -13. The minimum of 1 keeps a tiny font from becoming 0, which
    // LettertypeNaarQt takes as no size.
    uit.m_hoogte = -std::max(pixels, 1);
    uit.m_gewicht = static_cast<std::int32_t>(font.weight());
    uit.m_cursief = font.italic() ? 1 : 0;
    uit.m_onderstreept = font.underline() ? 1 : 0;
    uit.m_doorgestreept = font.strikeOut() ? 1 : 0;
    return uit;
}

// The base class is constructed before m_data is bound, so its argument must come from the
// parameter.
CLettertypeDlg::CLettertypeDlg(CLettertypeDlgData& data, QWidget* parent)
    : QFontDialog(LettertypeNaarQt(data.m_font), parent), m_data(data) {
    setOption(QFontDialog::DontUseNativeDialog);
}

void CLettertypeDlg::done(int result) {
    // Accepting and rejecting both end in done(), so the result is tested. The font is stored
    // before the base class closes the dialog, so code that reacts to the closing finds it in the
    // data.
    if (result == QDialog::Accepted) m_data.m_font = QtNaarLettertype(currentFont(), m_data.m_font);
    QFontDialog::done(result);
}
