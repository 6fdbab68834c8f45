/*
 * Holds the fixed table of components that the engine describes to the setup program. Each entry
 * has an option code, a name, a description and up to two codes of components it needs, with zero
 * ending that list. Components() returns the table in its declared order. FindComponent searches
 * the table by code and returns null for a code that is not listed.
 */
#include "Catalogue.h"

namespace qvinstall {
namespace {

// The declared order puts the common files first and each component after the ones it needs. 1003,
// 1007 and 1015 need 1002, 1013 needs 1015, and 1014 needs ServerOption, 1001.
constexpr TComponent Table[] = {
    {CommonFilesOption,
     "Quorvanta common files",
     "Files that every Quorvanta installation needs: the shared libraries, the message files, the release "
     "notes and the licence agreement.",
     {0, 0}},
    {ServerOption,
     "Quorvanta Server",
     "The Quorvanta database server with the Quorvanta Vellard service, which starts the server and watches "
     "over it, and the server's system database and configuration.",
     {0, 0}},
    {1002,
     "Quorvanta Client",
     "The client libraries that programs use to reach a Quorvanta server, with the documentation: the "
     "glossary, the online help, the SQL reference and the performance guide.",
     {0, 0}},
    {1003,
     "Command-line tools",
     "Tools for the command prompt: the interactive SQL processor, database backup and restore, and bulk "
     "loading and unloading of tables. Needs the Quorvanta Client.",
     {1002, 0}},
    {1007,
     "Graphical tools",
     "QVConsole, the graphical console for managing servers, databases, users and queries, with its help "
     "file. Needs the Quorvanta Client.",
     {1002, 0}},
    {1015,
     "Software development support",
     "Header files, import libraries and interface definitions for writing programs that work with "
     "Quorvanta databases. Needs the Quorvanta Client.",
     {1002, 0}},
    {1013,
     "Example programs",
     "Source code of example programs that show how to connect, query and update a Quorvanta database. "
     "Needs the software development support.",
     {1015, 0}},
    {1014,
     "Example databases",
     "Example databases with the tables and data that the documentation and the example programs use. "
     "Needs the Quorvanta Server.",
     {1001, 0}},
};

}  // namespace

std::span<const TComponent> Components() { return Table; }

// A linear search over the eight entries. The returned pointer addresses the static table, so it
// stays valid for the life of the program.
const TComponent* FindComponent(std::int32_t code) {
    for (const TComponent& component : Table)
        if (component.Code == code) return &component;
    return nullptr;
}

}  // namespace qvinstall
