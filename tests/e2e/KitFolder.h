// Scratch copies of the assembled kit, one per test, so that a test may damage its own; and the
// comparison of an installed destination with the kit's payload.
#pragma once

#include <string>
#include <vector>

#include "FileTree.h"

namespace e2e {

// The build's folders, found from the test program's own place (tests\bin below the build folder).
std::string BuildFolder();
std::string KitFolder();
// The kit with a large payload, for a run that lasts long enough to be cancelled.
std::string LargeKitFolder();

// A fresh empty folder below the build's scratch folder; an earlier one of that name is removed.
std::string FreshFolder(const std::string& name);
using qvsupport::RemoveTree;
bool Exists(const std::string& path);

// Copies the kit's texts, engine, uninstaller, setup.exe and payload into a fresh scratch folder.
std::string CopyKit(const std::string& name);
// Copies the test build of setup.exe and the recording test engine, with the kit's texts and
// uninstaller, into a fresh scratch folder.
std::string CopyTestEngineKit(const std::string& name);
// A text as a quoted text of the test engine's script holds it: each backslash doubled.
std::string ScriptText(const std::string& text);

using qvsupport::FilesBelow;
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// Paths of the payload files of the given option codes that differ from, or are missing in, the
// destination; empty when every file arrived intact.
std::vector<std::string> PayloadDifferences(const std::string& kit, const std::vector<int>& codes,
                                            const std::string& destination);

}  // namespace e2e
