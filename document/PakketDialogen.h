#pragma once
// The warning before package-change mode as data: no fields, the texts the
// form shows, and which button goes on.

#include "platform/UserInterface.h"

// "Waarschuwing: pakketwijziging" (dialog 156). OK means the planner needs no
// package change after all; Cancel goes on into package-change mode.
struct CPakketWaarschuwingDlgData : DialogData {
    static constexpr int kDialoog = 156;
    static constexpr const char* kTitel = "Waarschuwing: pakketwijziging";
    static constexpr const char* kNoot1 =
        "U kunt in Vorn pakketten wijzigen, maar er is geen controle of het pakket voldoet aan "
        "alle voorwaarden (bijvoorbeeld profielen en studielast in de tweede fase). ";
    static constexpr const char* kNoot2 =
        "Voor pakketadministratie kunt u daarom beter gebruik maken van QVK,  het "
        "pakket-keuze-programma voor de tweede fase. ";
    static constexpr const char* kNoot3 =
        "Vorn en QVK zijn gekoppeld aan elkaar (zie het menu Koppeling en de bijbehorende "
        "knoppen).";
    static constexpr const char* kOk = "Pakketten wijzigen is niet nodig";
    static constexpr const char* kAnnuleer = "Ik wil toch pakketten wijzigen";
    // Dialog units.
    static constexpr int kBreedte = 295;
    static constexpr int kHoogte = 100;

    const char* Name() const override { return "CPakketWaarschuwingDlg"; }
};
