#pragma once
// The application's own state: the settings store, the home-class conversion
// table and the time-wish database, read at start-up and written back at a
// normal exit. The windows live in app/; this part needs no toolkit, so the
// start-up and the exit can be tested without one.

#include <string>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "document/StamklasTabel.h"
#include "model/TijdwensDatabase.h"

class CDruv98App {
  public:
    // What a document needs of the application.
    CDocumentOmgeving Omgeving();

    // Paths from ProgramPaths, then the INI switches, the time-wish database,
    // the settings store and the home-class table.
    void InitInstance();
    // The same with the program's folder given (tests).
    void InitInstance(const std::string& folder);
    // Writes the home-class table into the store, saves the store and writes
    // the time-wish database. Only after a normal run.
    void ExitInstance();

    // HACK/NOWINDOW: no empty document at start-up.
    bool IsNoWindow() const { return m_noWindow; }
    const std::string& GetIniPad() const { return m_iniPad; }
    const std::string& GetEigPad() const { return m_eigPad; }

    CEigStore& GetStore() { return m_store; }
    CStamklasTabel& GetStamklasTabel() { return m_stamklasTabel; }
    CTijdwensDatabase& GetTijdwensDatabase() { return m_tijdwens; }

  private:
    CEigStore m_store;
    CTijdwensDatabase m_tijdwens;
    CStamklasTabel m_stamklasTabel;
    std::string m_iniPad;
    std::string m_eigPad;
    bool m_noWindow = false;
};

// A kind of file a command works on: a three-letter extension, open or save.
class CBestandSoort {
  public:
    CBestandSoort(bool openen, const std::string& extensie, bool overschrijfVraag = true);

    // "VDC Bestanden (*.vdc *.VDC)", ...; every pattern in both cases, since
    // the file system tells them apart.
    std::vector<std::string> Filters() const;
    const std::string& GetExtensie() const { return m_extensie; }

    // True with the chosen path in pad (the proposed name on entry). In open
    // mode the file must also be readable, else the planner is told why.
    bool ChooseFile(UserInterface& ui, std::string& pad) const;

  private:
    bool m_openen;
    std::string m_extensie;  // exactly three characters
    bool m_overschrijfVraag;
};
