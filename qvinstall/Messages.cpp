/*
 * Turns the engine's result codes into the sentences shown to the person installing, using a fixed
 * table searched from its start. MessageText returns the text of the first entry whose code
 * matches, so if a code were listed twice, only its first text would ever be shown. A code that is
 * not in the table gets a general sentence carrying its number, so every code still produces
 * readable text.
 */
#include "Messages.h"

#include "EngineCodes.h"

namespace qvinstall {
namespace {

struct TMessage {
    std::int32_t Code;
    const char* Text;
};

// The table is constant and holds only string literals, so it needs no setup and can be read from
// several threads at once. One code can cover several causes: the destination text names every
// reason a folder is refused, because the code alone does not say which one applied.
constexpr TMessage Messages[] = {
    {ResultOk, "The operation completed successfully."},
    {ResultFileInUse,
     "A file in the destination folder is in use. It will be replaced the next time the computer is "
     "restarted."},
    {ResultFileInUseRestart,
     "A file in the destination folder is in use. The file it replaced will be put back the next time the "
     "computer is restarted."},
    {ResultMissingDependency, "A chosen component depends on a component that is not chosen."},
    {ResultInvalidOptions, "The install options are not valid. Clear the option set before adding options."},
    {ResultUnknownOption, "The install engine does not know this option code."},
    {ResultBadArgument, "A text or buffer passed to the install engine is missing or too small."},
    {ResultUnknownInfoType, "The install engine does not know this information type."},
    {ResultNoRoomForOptions, "The install engine cannot hold another option set."},
    {ResultChooseAnotherDest,
     "The destination folder cannot be used. It is not a full path with a drive, it is the installation "
     "source folder or lies inside it, it cannot be created or written, its path is too long, or its drive "
     "does not have enough free space for the chosen components. Please choose another folder."},
    {ResultSourceMissing, "The installation source folder cannot be found or read."},
    {ResultPayloadMissing,
     "The installation files of a chosen component are missing from the source folder."},
    {ResultSourceFileUnreadable, "A file in the installation source folder cannot be read."},
    {ResultDestFileUnwritable, "A file in the destination folder cannot be written."},
    {ResultDestDirUncreatable, "A folder in the destination cannot be created."},
    {ResultServiceFailed, "The Quorvanta Vellard service cannot be registered."},
    {ResultLogUnwritable, "The install log cannot be written in the destination folder."},
    {ResultNoComponents, "No component was chosen for installation."},
    {ResultEndProgram,
     "The installation was stopped. The destination folder was returned to its state before the "
     "installation."},
    {ResultInternalError, "The install engine met an unexpected problem."},
};

}  // namespace

std::string MessageText(std::int32_t code) {
    // A plain linear search over the twenty entries; the order of the entries matters only if a
    // code appears twice.
    for (const TMessage& message : Messages)
        if (message.Code == code) return message.Text;
    // For example, code 999 gives "The install engine reported the unknown result code 999.", and
    // a negative code keeps its minus sign.
    return "The install engine reported the unknown result code " + std::to_string(code) + ".";
}

}  // namespace qvinstall
