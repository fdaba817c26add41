/*
 * Loads the program's settings and databases at the start, lends them out to documents and saves
 * them at exit. InitInstance has to come first, as it sets the paths that ExitInstance writes to.
 * The stem class table lives inside the store's file, so it is read after the store is loaded and
 * put back before the store is saved. A separate class describes a kind of file and turns it into
 * dialog filters and a checked choice.
 */
#include "document/Applicatie.h"

#include <unistd.h>

#include <cstdio>

#include "model/TekstHulp.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"

namespace {

// A read-only installation (a portable folder on a CD, /opt owned by root)
// has nowhere to save; telling the planner so at every exit helps nobody.
bool KanSchrijven(const std::string& folder, const std::string& pad) {
    // An existing file is judged by its own permissions; for a new one the folder must allow
    // creating it.
    if (::access(pad.c_str(), F_OK) == 0) return ::access(pad.c_str(), W_OK) == 0;
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string FolderVan(const std::string& pad) {
    // The slash is kept: "/opt/a/vorn2.eig" gives "/opt/a/". A bare name gives the current folder.
    const auto slash = pad.rfind('/');
    return slash == std::string::npos ? std::string(".") : pad.substr(0, slash + 1);
}

}  // namespace

// Hands out pointers to this object's members, so the application must outlive whatever uses them.
CDocumentOmgeving CDruv98App::Omgeving() {
    CDocumentOmgeving omgeving;
    omgeving.eigStore = &m_store;
    omgeving.stamklasTabel = &m_stamklasTabel;
    omgeving.tijdwensDatabase = &m_tijdwens;
    return omgeving;
}

void CDruv98App::InitInstance() {
    InitInstance(ProgramPaths::Folder());
}

// The names are appended directly, so folder must end in a slash.
void CDruv98App::InitInstance(const std::string& folder) {
    m_iniPad = folder + "vorn2.ini";
    m_eigPad = folder + "vorn2.eig";
    const IniFile ini(m_iniPad);
    m_noWindow = ini.GetInt("HACK", "NOWINDOW", 0) != 0;

    m_tijdwens.ReadIniSettings(ini);
    // Without a configured database the one in the program folder is used. The path must be
    // settled before ReadDatabase.
    if (ini.GetString("TIJDWENSEN", "DATABASE", {}, 259).empty())
        m_tijdwens.SetPath(folder + "vorn2.vdb");
    m_tijdwens.ReadDatabase();

    m_store.Load(m_eigPad);
    m_stamklasTabel.LoadFromStore(m_store);
}

void CDruv98App::ExitInstance() {
    m_stamklasTabel.SaveToStore(m_store);
    if (KanSchrijven(FolderVan(m_eigPad), m_eigPad)) m_store.Save(m_eigPad);
    const std::string& vdb = m_tijdwens.GetPath();
    if (!vdb.empty() && KanSchrijven(FolderVan(vdb), vdb)) m_tijdwens.WriteDatabase();
}

CBestandSoort::CBestandSoort(bool openen, const std::string& extensie, bool overschrijfVraag)
    : m_openen(openen), m_extensie(extensie.substr(0, 3)), m_overschrijfVraag(overschrijfVraag) {
    // The extension is always three characters: "html" becomes "htm" and "qd" is padded with a
    // space.
    m_extensie.resize(3, ' ');
}

std::vector<std::string> CBestandSoort::Filters() const {
    auto filter = [](const std::string& x) {
        std::string klein = x, groot = x;
        for (char& c : klein)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (char& c : groot)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Both cases are listed for file systems that tell them apart: "VDC" gives "VDC Bestanden
        // (*.vdc *.VDC)". An extension without letters gets one pattern.
        std::string patronen = "*." + klein;
        if (groot != klein) patronen += " *." + groot;
        return x + " Bestanden (" + patronen + ")";
    };
    std::vector<std::string> filters;
    if (m_extensie == "VDC") {
        filters.push_back(filter("VDC"));
        filters.push_back(filter("QDV"));
    } else {
        filters.push_back(filter(m_extensie));
    }
    filters.push_back("Alle Bestanden (*)");
    return filters;
}

bool CBestandSoort::ChooseFile(UserInterface& ui, std::string& pad) const {
    FileChoice keuze;
    keuze.filters = Filters();
    keuze.defaultExtension = m_extensie;
    keuze.proposedName = pad;
    keuze.save = !m_openen;
    (void)m_overschrijfVraag;  // the save dialog always asks before overwriting
    const std::optional<std::string> gekozen = ui.ChooseFile(keuze);
    // Cancelling leaves pad untouched.
    if (!gekozen || gekozen->empty()) return false;
    pad = *gekozen;
    if (!m_openen) return true;
    // A file to open is tried first, so the planner hears of a problem here. When that fails the
    // result is false, though pad already holds the choice.
    if (std::FILE* f = std::fopen(pad.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    ui.ShowMessage(
        FillPlaceholders("Het bestand %% bestaat wel, maar kan niet gelezen worden. "
                         "Waarschijnlijk is dit bestand in gebruik door een ander "
                         "programma, bijvoorbeeld Zarvo of Excel.",
                         pad));
    return false;
}
