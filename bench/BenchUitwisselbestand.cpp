/*
 * Writes the exchange file from the INI settings, overriding only the mode and the target path.
 * The order matters: the settings are loaded first, the periods are then built from the loaded
 * separator text, and only then are the final settings made.
 */
#include "bench/BenchUitwisselbestand.h"

#include "document/Druv98Doc.h"
#include "exchange/UitwisselInstellingen.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"

namespace {

// Holds the seconds still but lets the milliseconds run on with the system clock, so code that
// measures elapsed time still sees it pass.
class VasteKlok : public Clock {
  public:
    explicit VasteKlok(std::int64_t seconden) : m_seconden(seconden) {}
    std::int64_t Seconds() const override { return m_seconden; }
    std::int64_t Milliseconds() const override { return SystemClock::Instance().Milliseconds(); }

  private:
    std::int64_t m_seconden;
};

}  // namespace

bool IsUitwisselExport(const std::string& soort) {
    return soort == "uitwissel-tijdvak" || soort == "uitwissel-periode";
}

bool SchrijfUitwisselExport(CDruv98Doc& doc, const std::string& soort, const std::string& pad,
                            std::optional<std::int64_t> klok, std::string& fout) {
    // Outlives the document, which keeps a pointer to its clock.
    static std::optional<VasteKlok> vast;
    if (klok) {
        // A later call replaces the value inside the same static storage, so a pointer handed out
        // earlier stays valid. Without klok the document keeps the clock it had.
        vast.emplace(*klok);
        doc.SetClock(&*vast);
    }
    const IniFile ini(ProgramPaths::IniPath());
    CUitwisselDlg2007Data data;
    data.LoadSettings(ini, doc.GetAfdeling().GetAantalPerioden());
    if (!MaakTijdvakken(data.tijdvakScheiding, "", "", data.tijdvakken)) {
        fout = "--export: INFTVSEP holds a date that is not valid";
        return false;
    }
    CUitwisselInstellingen s = data.MaakInstellingen();
    s.tijdvakModus = soort == "uitwissel-tijdvak";
    s.bestand = pad;
    if (!doc.SchrijfUitwisselbestand(s)) {
        fout = "--export " + pad + ": the exchange file was not written";
        return false;
    }
    return true;
}
