#pragma once
// How each command of the edit, lock, student, option and further document
// menus departs from the one command pattern (refuse in package-change mode, stop
// a run, leave the edit modes, change, recalculate, mark modified, update the
// views), as data. The commands read their own row, so the table and the
// behaviour cannot drift apart; the main window wires them from it.

#include <span>

class CDruv98Doc;

// What a command does about a running computation.
enum class BijRun {
    Stopt,    // stops it and waits for the worker first
    Weigert,  // refuses with a message and changes nothing
    Laat,     // touches nothing a run uses, and leaves it alone
};

struct CCommandoGedrag {
    BijRun bijRun = BijRun::Stopt;
    bool weigertBijPakketWijzigen = true;
    // Calls EndEditModes (with the in-place cell edit ended).
    bool eindigtBewerking = false;
    // Brings the department up to date afterwards (sorted, plan rebuilt).
    bool herberekent = true;
    bool markeertGewijzigd = true;
    bool werktViewsBij = true;
};

struct CCommando {
    int id;
    const char* naam;
    void (CDruv98Doc::*uitvoeren)();
    CCommandoGedrag gedrag;
};

// Every command of these menus, by menu id.
std::span<const CCommando> CommandoTabel();
// The row of a command; the table's commands always have one.
const CCommandoGedrag& GedragVan(int id);
