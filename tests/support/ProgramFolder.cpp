/*
 * Finds the running executable's path through GetModuleFileNameA and cuts it at the last backslash
 * to give its folder.
 */
#include "ProgramFolder.h"

#include <windows.h>

namespace qvsupport {

std::string ProgramPath() {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

std::string ProgramFolder() {
    const std::string path = ProgramPath();
    return path.substr(0, path.find_last_of('\\'));
}

}  // namespace qvsupport
