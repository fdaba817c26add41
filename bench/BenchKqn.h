#pragma once
// A KQN file imported by the runner: the import's dialogs answered from the
// command line's choices instead of a planner.

#include <optional>
#include <string>
#include <vector>

class CDruv98Doc;

struct KqnKeuzes {
    // Typed in the class dialog, which then selects that department's classes.
    std::optional<std::string> afdeling;
    // Exactly these classes; without them the dialog's selection.
    std::optional<std::vector<std::string>> klassen;
    // Marked class-wide in the dialog of the subjects everyone takes.
    std::vector<std::string> klassikaal;
};

// False, with the reason in fout, when the file cannot be read or the import
// ended.
bool ImporteerKqn(CDruv98Doc& doc, const std::string& pad, const KqnKeuzes& keuzes,
                  std::string& fout);
