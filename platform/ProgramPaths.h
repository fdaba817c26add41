#pragma once
// Where the program keeps its own files: the INI file, the settings store (EIG)
// and the time-wish database (VDB).
//
// VORN2_HOME, when set, names the folder. Otherwise the folder of the
// executable when a vorn2.ini stands there (a portable install), else
// $XDG_CONFIG_HOME/vorn2/ (default ~/.config/vorn2/). The folder is created
// when it is first asked for.

#include <string>

class ProgramPaths {
  public:
    // The folder, ending in '/'.
    static std::string Folder();
    static std::string IniPath() { return Folder() + "vorn2.ini"; }
    static std::string EigPath() { return Folder() + "vorn2.eig"; }
    static std::string VdbPath() { return Folder() + "vorn2.vdb"; }

    // The folder of the running executable, ending in '/', or empty.
    static std::string ExecutableFolder();

    // The choice itself, without looking at the process or creating anything.
    // Null or empty arguments count as unset. portable: whether a vorn2.ini
    // stands in exeFolder.
    static std::string ChooseFolder(const char* vorn2Home, const std::string& exeFolder,
                                    bool portable, const char* xdgConfigHome, const char* home);
};
