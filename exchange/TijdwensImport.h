#pragma once
// The time-wish imports: the teachers' wishes from a KQN file of the
// timetable product (its AA1 day frames, 00L teachers and their ZA and ZT
// lines) or from its element export (one wish a line), into the program's
// time-wish database; the dialog's data with the teacher overview and its
// text for the clipboard.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TijdwensDatabase.h"
#include "platform/UserInterface.h"

using CTijdwensFrame = CTijdwensDatabase::Frame;

// The dialog's check of a frame: stricter than the file's (an afternoon must
// start after the morning's last hour, and an end needs a start).
bool CheckDagTijden(const CTijdwensFrame& frame, bool& nietLeeg);

// One wish line of a KQN file on the teacher's record.
void ApplyZaRegel(CTijdwensDatabase& db, std::string_view docent, std::string_view regel);
void ApplyZtRegel(CTijdwensDatabase& db, std::string_view docent, std::string_view regel);

// The KQN file's wishes in place of the database's. Refused, with the
// message and the database as it was, when its AA1 frames would not pass
// the database's own check of its file.
std::optional<std::string> ReadKqnTijdwensen(CTijdwensDatabase& db, std::string_view inhoud);
// The element export's wishes in place of the database's, with the day
// frames the database holds.
void ReadTijdwensElementen(CTijdwensDatabase& db, std::string_view inhoud);

// The overview: the width of day d's column (0 Monday) in pixels, and the
// text of record i's cell in column k (0 the name, 1..7 the days).
int OverzichtBreedte(const CTijdwensDatabase& db, int dag);
std::string OverzichtCel(const CTijdwensDatabase& db, int record, int kolom);
// The overview as tab-separated text for the clipboard; empty without records.
std::string OverzichtKladblok(const CTijdwensDatabase& db);

struct CTijdwensImportDlgData : DialogData {
    const char* Name() const override { return "CTijdwensImportDlg"; }

    // Tab 1161: 0 the element export, 1 a KQN file. Tab 1165: 0 every day
    // the same, 1 days differ.
    int m_bron = 0;
    int m_dagSoort = 0;
    int m_niveau = CTijdwensDatabase::kDagNiveau;
    std::string m_kquPad;
    std::string m_kqnPad;
    int m_aantalDagen = 0;
    std::array<CTijdwensFrame, 8> m_frames{};

    // The overview, made when the dialog opens: column widths, one row per
    // record, and the text "Naar kladblok" copies.
    std::array<int, 8> m_kolomBreedte{};
    std::vector<std::array<std::string, 8>> m_overzicht;
    std::string m_kladblok;

    void Vul(const CTijdwensDatabase& db);
    // Whether "Start Import" may be pressed; readable tells whether a path
    // can be read.
    bool IsImportPossible(bool (*readable)(const std::string&)) const;
    // The day settings into the database.
    void ReadDagInstellingen(CTijdwensDatabase& db) const;
};
