/*
 * Cuts the drive prefix off a path by character positions alone; nothing on the disk is consulted.
 */
#include "DrivePart.h"

std::string DrivePart(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        const auto afterServer = path.find('\\', 2);
        if (afterServer == std::string::npos) return path;
        const auto afterShare = path.find('\\', afterServer + 1);
        if (afterShare == std::string::npos) return path;
        // For example, \\srv\share\dir gives \\srv\share.
        return path.substr(0, afterShare);
    }
    return {};
}
